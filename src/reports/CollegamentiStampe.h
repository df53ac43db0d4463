#pragma once
// The case reports wired into the calculation window's hooks at start-up.

#include "calc/CalcoloVizar.h"

#include <functional>

class QWidget;

// chiamante: the window the previews belong to (the calculation window, the
// modal one on top).
void CollegaStampePratica(CollegamentiCalcoloVizar &collegamenti, const std::function<QWidget *()> &chiamante);

// The templates of the case reports among the shipped ones.
void CaricaModelliStampe();
