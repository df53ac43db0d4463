/*
 * Registers the latest main window built in one global pointer, cleared only by that window's own
 * destruction.
 */
#include "ui/FinestraPrincipale.h"

namespace {
FinestraPrincipale *g_principale = nullptr;
}

FinestraPrincipale *FinestraPrincipale::istanza() { return g_principale; }

FinestraPrincipale::FinestraPrincipale() { g_principale = this; }

FinestraPrincipale::~FinestraPrincipale()
{
    if (g_principale == this)
        g_principale = nullptr;
}
