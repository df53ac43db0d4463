#pragma once
// The header band of the information and closing windows: one of five design
// sizes chosen by the screen width, with its picture when the file is there,
// the dark red band when there is none, and the box bare, on the window's
// colour, when the file is there but cannot be read.

#include <QLabel>
#include <QSize>

// 800, 1024, 1152, 1280 or 1366 when the width is one of them, else 1024.
int LarghezzaIntestazione(int larghezzaSchermo);
// Design size in twips of the box for that width.
QSize DimensioneIntestazione(int larghezza);

class BandaIntestazione : public QLabel
{
    Q_OBJECT
public:
    explicit BandaIntestazione(QWidget *parent = nullptr);
    // Chooses the box for the screen and loads "Intestazione<w>Rossa.jpg" from
    // the folder when it exists. Returns why a picture that is there could
    // not be read; empty when it was read or is missing.
    QString Prepara(int larghezzaSchermo, const QString &cartellaImmagini);
    int larghezzaScelta() const { return m_larghezza; }
    bool haImmagine() const { return m_immagine; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_larghezza = 1024;
    bool m_immagine = false;
    bool m_fileMancante = true;
};
