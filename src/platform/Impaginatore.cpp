#include "platform/Impaginatore.h"
#include "platform/ErroriSistema.h"

#include <cmath>
#include <deque>
#include "core/Arrotondamento.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

namespace {

constexpr double PaddingCellaX = 60;   // about 1 mm each side of a cell's text
constexpr double PaddingCasella = 60;

// Liberation Sans, registered from the installed files rather than found by
// the font configuration of the machine, stands in for Arial.
QString famigliaArial()
{
    static const QString famiglia = [] {
        QString trovata;
        const char *file[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                              "LiberationSans-BoldItalic.ttf"};
        const char *cartelle[] = {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"};
        for (const char *cartella : cartelle) {
            for (const char *nome : file) {
                const QString percorso = QString::fromLatin1(cartella) + QString::fromLatin1(nome);
                if (!QFile::exists(percorso))
                    continue;
                const int id = QFontDatabase::addApplicationFont(percorso);
                if (id >= 0 && trovata.isEmpty()) {
                    const QStringList famiglie = QFontDatabase::applicationFontFamilies(id);
                    if (!famiglie.isEmpty())
                        trovata = famiglie.first();
                }
            }
            if (!trovata.isEmpty())
                break;
        }
        if (trovata.isEmpty())
            trovata = QStringLiteral("Liberation Sans");
        QFont::insertSubstitution(QStringLiteral("Arial"), trovata);
        return trovata;
    }();
    return famiglia;
}

// Line breaks of every kind become "\n"; tabs a blank; other control
// characters are dropped.
QString normalizza(const QString &testo)
{
    QString t;
    t.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == QLatin1Char('\r')) {
            t += QLatin1Char('\n');
            if (i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n') || c.unicode() == 11) {
            t += QLatin1Char('\n');
        } else if (c == QLatin1Char('\t')) {
            t += QLatin1Char(' ');
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            continue;
        } else {
            t += c;
        }
    }
    return t;
}

Qt::Alignment allineamentoQt(Allineamento a)
{
    switch (a) {
    case Allineamento::Centro: return Qt::AlignHCenter;
    case Allineamento::Destra: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

} // namespace

Misura::Misura(const QString &testo) : twips(Twips(testo)) {}

double Twips(const QString &misura)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?[0-9]*[.,]?[0-9]+)\\s*(mm|cm|in|pt|tw)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(misura);
    if (!m.hasMatch())
        return 0;
    QString numero = m.captured(1);
    numero.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = numero.toDouble(&ok);
    if (!ok)
        return 0;
    const QString unita = m.captured(2).toLower();
    if (unita == QLatin1String("mm"))
        return v * 1440.0 / 25.4;
    if (unita == QLatin1String("cm"))
        return v * 14400.0 / 25.4;
    if (unita == QLatin1String("in"))
        return v * 1440.0;
    if (unita == QLatin1String("pt"))
        return v * 20.0;
    return v;
}

int MillimetriInteri(double twips)
{
    return static_cast<int>(Arrotondamento::InteroMezzoPari(twips / 1440.0 * 25.4));
}

QFont FontDiStampa(const Carattere &c)
{
    QString famiglia = c.nome;
    if (famiglia.isEmpty() || famiglia.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        famiglia = famigliaArial();
    QFont f(famiglia);
    f.setPixelSize(std::max(1, qRound(c.punti * 20.0)));
    f.setBold(c.grassetto);
    f.setItalic(c.corsivo);
    f.setUnderline(c.sottolineato);
    f.setStrikeOut(c.barrato);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString ElementoPagina::testoSorgente() const
{
    QString t;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        t += righe.at(i);
        if (i + 1 < righe.size())
            t += (i < aCapo.size() && aCapo.at(i)) ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    return t;
}

// ---------------------------------------------------------------------------

Impaginatore::Impaginatore() = default;

double Impaginatore::larghezzaPagina() const { return m_orizzontaleDoc ? AltezzaA4 : LarghezzaA4; }
double Impaginatore::altezzaPagina() const { return m_orizzontaleDoc ? LarghezzaA4 : AltezzaA4; }

void Impaginatore::iniziaDocumento()
{
    // Every build starts from the same settings, so that a rebuild (the save
    // command's) gives the very document on screen.
    const bool orizzontale = m_orizzontale;
    const int prossimoId = m_prossimoIdRiga;
    auto metriche = std::move(m_metriche);
    *this = Impaginatore();
    m_metriche = std::move(metriche);
    m_orizzontale = orizzontale;
    m_orizzontaleDoc = orizzontale;
    m_prossimoIdRiga = prossimoId;
    m_pagine.append(PaginaStampa());
    m_aperto = true;
}

void Impaginatore::svuota()
{
    m_pagine.clear();
    m_aperto = false;
    m_finito = false;
    m_tabella = Tabella();
    m_sovrapposizione = 0;
}

void Impaginatore::assicuraDocumento()
{
    if (!m_aperto && !inSovrapposizione())
        iniziaDocumento();
}

void Impaginatore::fineDocumento()
{
    if (!m_aperto)
        return;
    if (m_tabella.attiva)
        fineTabella();
    m_aperto = false;
    m_finito = true;
    m_piedeDoc = m_piede;
    m_piedeDoc.distanza = m_distanzaPiede;
    m_piedeDoc.sinistra = m_margine[0];
    m_piedeDoc.destra = m_margine[1];
}

void Impaginatore::nuovaPagina()
{
    if (inSovrapposizione())
        return;
    assicuraDocumento();
    m_pagine.append(PaginaStampa());
    m_paginaCorrente = static_cast<int>(m_pagine.size()) - 1;
    m_x = m_margine[0];
    m_y = m_margine[2];
}

void Impaginatore::impostaMargini(Misura sinistro, Misura destro, Misura superiore, Misura inferiore)
{
    m_margine[0] = sinistro.twips;
    m_margine[1] = destro.twips;
    m_margine[2] = superiore.twips;
    m_margine[3] = inferiore.twips;
}

void Impaginatore::impostaCarattere(const QString &nome, double punti)
{
    m_carattere.nome = nome;
    m_carattere.punti = punti;
}

PaginaStampa &Impaginatore::paginaDestinazione()
{
    if (inSovrapposizione())
        return m_pagine[m_sovrapposizione - 1];
    return m_pagine[m_paginaCorrente];
}

struct Impaginatore::Metriche
{
    explicit Metriche(const QFont &f) : fm(f), spazio(fm.horizontalAdvance(QLatin1Char(' '))) {}
    QFontMetricsF fm;
    double spazio;
    QHash<QString, double> larghezze;
    double larghezza(const QString &testo);
};

QFontMetricsF &Impaginatore::metriche(const Carattere &c) const { return metricheDi(c).fm; }

double Impaginatore::Metriche::larghezza(const QString &testo)
{
    // Only short texts are kept: the ones a table repeats are short, and the
    // ever shorter rests of a long word cut into lines would fill memory.
    constexpr qsizetype LunghezzaTenuta = 200;
    if (testo.size() > LunghezzaTenuta)
        return fm.horizontalAdvance(testo);
    auto it = larghezze.constFind(testo);
    if (it != larghezze.cend())
        return *it;
    const double l = fm.horizontalAdvance(testo);
    larghezze.insert(testo, l);
    return l;
}

Impaginatore::Metriche &Impaginatore::metricheDi(const Carattere &c) const
{
    // Underline and strike-out change no width.
    if (m_metricheUltime && m_carattereUltimo.nome == c.nome && m_carattereUltimo.punti == c.punti
        && m_carattereUltimo.grassetto == c.grassetto && m_carattereUltimo.corsivo == c.corsivo)
        return *m_metricheUltime;
    const QString chiave = c.nome + QLatin1Char('|') + QString::number(c.punti) + QLatin1Char('|') +
                           QLatin1Char(c.grassetto ? 'b' : '-') + QLatin1Char(c.corsivo ? 'i' : '-');
    auto it = m_metriche.find(chiave);
    if (it == m_metriche.end()) {
        Carattere base = c;
        base.sottolineato = base.barrato = false;
        it = m_metriche.insert(chiave, std::make_shared<Metriche>(FontDiStampa(base)));
    }
    m_carattereUltimo = c;
    m_metricheUltime = it.value();
    return *it.value();
}

double Impaginatore::larghezzaTesto(const QString &testo) const
{
    double massimo = 0;
    for (const QString &riga : normalizza(testo).split(QLatin1Char('\n')))
        massimo = std::max(massimo, metricheDi(m_carattere).larghezza(riga));
    return massimo;
}

double Impaginatore::altezzaRigaTesto() const { return metriche(m_carattere).lineSpacing(); }

QStringList Impaginatore::spezza(const QString &testo, const Carattere &c, double larghezza, QList<bool> *aCapo) const
{
    QStringList righe;
    QList<bool> forzati;
    Metriche &m = metricheDi(c);
    const double spazio = m.spazio;
    const QStringList dure = normalizza(testo).split(QLatin1Char('\n'));
    for (const QString &dura : dure) {
        if (larghezza <= 0 || m.larghezza(dura) <= larghezza) {
            righe << dura;
            forzati << true;
            continue;
        }
        QString riga;
        double lRiga = 0;
        const QStringList parole = dura.split(QLatin1Char(' '));
        for (QString parola : parole) {
            double lParola = m.larghezza(parola);
            if (!riga.isEmpty() && lRiga + spazio + lParola <= larghezza) {
                riga += QLatin1Char(' ') + parola;
                lRiga += spazio + lParola;
                continue;
            }
            if (!riga.isEmpty()) {
                righe << riga;
                forzati << false;
                riga.clear();
                lRiga = 0;
            }
            // A word wider than the line is cut where it overflows.
            while (lParola > larghezza && parola.size() > 1) {
                qsizetype n = 1;
                while (n < parola.size() && m.larghezza(parola.left(n + 1)) <= larghezza)
                    ++n;
                righe << parola.left(n);
                forzati << false;
                parola = parola.mid(n);
                lParola = m.larghezza(parola);
            }
            riga = parola;
            lRiga = lParola;
        }
        righe << riga;
        forzati << true;
    }
    if (aCapo)
        *aCapo = forzati;
    return righe;
}

void Impaginatore::scriviParagrafo(const QString &testo)
{
    assicuraDocumento();
    const bool sovrapposto = inSovrapposizione();
    m_y += m_spazioPrima;
    const double x0 = m_x;
    double larghezza = m_larghezzaParagrafo > 0 ? m_larghezzaParagrafo : larghezzaPagina() - m_margine[1] - x0;
    if (larghezza <= 0)
        larghezza = larghezzaPagina() - x0;
    QList<bool> aCapo;
    const QStringList righe = spezza(testo, m_carattere, larghezza, &aCapo);
    const double interlinea = altezzaRigaTesto();
    qsizetype i = 0;
    while (i < righe.size()) {
        if (!sovrapposto && m_y + interlinea > fondoUtile() && m_y > m_margine[2] + 1)
            nuovaPagina();
        qsizetype n = 0;
        double y = m_y;
        while (i + n < righe.size() && (sovrapposto || n == 0 || y + interlinea <= fondoUtile())) {
            y += interlinea;
            ++n;
        }
        ElementoPagina e;
        e.tipo = ElementoPagina::Tipo::Testo;
        e.origine = sovrapposto ? ElementoPagina::Origine::Posizionato : ElementoPagina::Origine::Flusso;
        e.rett = QRectF(x0, m_y, larghezza, n * interlinea);
        e.righe = righe.mid(i, n);
        e.aCapo = aCapo.mid(i, n);
        e.carattere = m_carattere;
        e.allineamento = m_allineamento;
        e.interlinea = interlinea;
        paginaDestinazione().elementi.append(e);
        m_y = y;
        i += n;
    }
    m_y += m_spazioDopo;
    m_x = m_margine[0];
}

void Impaginatore::scriviTesto(const QString &testo)
{
    assicuraDocumento();
    QList<bool> aCapo;
    const QStringList righe = spezza(testo, m_carattere, 0, &aCapo);
    const double interlinea = altezzaRigaTesto();
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Testo;
    e.origine = ElementoPagina::Origine::Posizionato;
    const double larghezza = larghezzaTesto(testo);
    e.rett = QRectF(m_x, m_y, larghezza, righe.size() * interlinea);
    e.righe = righe;
    e.aCapo = aCapo;
    e.carattere = m_carattere;
    e.interlinea = interlinea;
    paginaDestinazione().elementi.append(e);
    m_x += larghezza;
}

// Tables --------------------------------------------------------------------

void Impaginatore::iniziaTabella()
{
    assicuraDocumento();
    if (m_tabella.attiva)
        fineTabella();
    m_tabella = Tabella();
    m_tabella.attiva = true;
}

void Impaginatore::aggiungiRighe(const QString &formatoColonne, const QStringList &intestazione,
                                 const QList<QStringList> &righe)
{
    if (!m_tabella.attiva)
        iniziaTabella();
    Tabella &t = m_tabella;
    if (!t.posizione)
        t.posizione = m_allineamento;
    if (!t.formatoLetto && !formatoColonne.trimmed().isEmpty()) {
        t.formatoLetto = true;
        for (QString voce : formatoColonne.split(QLatin1Char('|'))) {
            Colonna c;
            voce = voce.trimmed();
            if (voce.startsWith(QLatin1Char('^'))) {
                c.allineamento = Allineamento::Centro;
                voce.remove(0, 1);
            } else if (voce.startsWith(QLatin1Char('>'))) {
                c.allineamento = Allineamento::Destra;
                voce.remove(0, 1);
            } else if (voce.startsWith(QLatin1Char('<'))) {
                voce.remove(0, 1);
            }
            c.larghezza = std::max(0.0, Twips(voce));
            t.colonne.append(c);
        }
    }
    auto riga = [&](const QStringList &celle, bool intestazione) {
        RigaTab r;
        r.intestazione = intestazione;
        r.celle.resize(std::max<qsizetype>(t.colonne.size(), 1));
        for (qsizetype i = 0; i < celle.size() && i < r.celle.size(); ++i)
            r.celle[i].testo = celle.at(i);
        return r;
    };
    if (!t.intestazioneLetta && !intestazione.isEmpty()) {
        t.intestazioneLetta = true;
        t.righe.prepend(riga(intestazione, true));
    }
    for (const QStringList &celle : righe)
        t.righe.append(riga(celle, false));
}

int Impaginatore::righeTabella() const
{
    const auto &r = m_tabella.righe;
    return static_cast<int>(r.size()) - ((!r.isEmpty() && r.first().intestazione) ? 1 : 0);
}

void Impaginatore::applicaRiga(int riga, const std::function<void(RigaTab &)> &f)
{
    auto &righe = m_tabella.righe;
    const bool conIntestazione = !righe.isEmpty() && righe.first().intestazione;
    if (riga == TutteLeRighe) {
        for (RigaTab &r : righe)
            f(r);
        return;
    }
    const qsizetype indice = conIntestazione ? riga : riga - 1;
    if (indice >= 0 && indice < righe.size())
        f(righe[indice]);
}

void Impaginatore::applicaCella(int riga, int colonna, const std::function<void(CellaTab &)> &f)
{
    applicaRiga(riga, [&](RigaTab &r) {
        if (colonna == TutteLeColonne) {
            for (CellaTab &c : r.celle)
                f(c);
        } else if (colonna >= 1 && colonna <= r.celle.size()) {
            f(r.celle[colonna - 1]);
        }
    });
}

void Impaginatore::impostaCellaAltezzaRiga(int riga, Misura altezza)
{
    applicaRiga(riga, [&](RigaTab &r) { r.altezza = altezza.twips; });
}
void Impaginatore::impostaCellaAllineamento(int riga, int colonna, Allineamento a)
{
    applicaCella(riga, colonna, [&](CellaTab &c) { c.allineamento = a; });
}
void Impaginatore::impostaCellaSpan(int riga, int colonna, int colonne)
{
    applicaCella(riga, colonna, [&](CellaTab &c) { c.span = std::max(1, colonne); });
}
void Impaginatore::impostaCellaSfondo(int riga, int colonna, const QColor &colore)
{
    applicaCella(riga, colonna, [&](CellaTab &c) { c.sfondo = colore; });
}
void Impaginatore::impostaCellaDimensione(int riga, int colonna, double punti)
{
    applicaCella(riga, colonna, [&](CellaTab &c) { c.punti = punti; });
}
void Impaginatore::impostaCellaGrassetto(int riga, int colonna, bool b)
{
    applicaCella(riga, colonna, [&](CellaTab &c) { c.grassetto = b; });
}
void Impaginatore::impostaCellaCorsivo(int riga, int colonna, bool b)
{
    applicaCella(riga, colonna, [&](CellaTab &c) { c.corsivo = b; });
}
void Impaginatore::impostaCellaBarrato(int riga, int colonna, bool b)
{
    applicaCella(riga, colonna, [&](CellaTab &c) { c.barrato = b; });
}
void Impaginatore::impostaCellaTesto(int riga, int colonna, const QString &testo)
{
    applicaCella(riga, colonna, [&](CellaTab &c) { c.testo = testo; });
}

void Impaginatore::fineTabella()
{
    if (!m_tabella.attiva)
        return;
    const Tabella t = std::move(m_tabella);
    m_tabella = Tabella();
    if (t.righe.isEmpty() || t.colonne.isEmpty())
        return;
    const bool sovrapposto = inSovrapposizione();

    QVector<double> xs{m_margine[0]};
    for (const Colonna &c : t.colonne)
        xs.append(xs.last() + c.larghezza);
    const double totale = xs.last() - xs.first();
    const double disponibile = larghezzaPagina() - m_margine[0] - m_margine[1];
    double spostamento = 0;
    if (totale < disponibile && t.posizione == Allineamento::Centro)
        spostamento = (disponibile - totale) / 2;
    else if (totale < disponibile && t.posizione == Allineamento::Destra)
        spostamento = disponibile - totale;
    for (double &x : xs)
        x += spostamento;

    // Measure every row first: its cells and its height.
    struct RigaMisurata
    {
        QVector<ElementoPagina> celle;
        double altezza = 0;
        bool intestazione = false;
    };
    QVector<RigaMisurata> misurate;
    const int colonne = static_cast<int>(t.colonne.size());
    for (const RigaTab &r : t.righe) {
        RigaMisurata m;
        m.intestazione = r.intestazione;
        double altezza = r.altezza;
        for (int c = 0; c < colonne && c < r.celle.size();) {
            const CellaTab &cella = r.celle.at(c);
            const int span = std::clamp(cella.span, 1, colonne - c);
            Carattere car = m_carattere;
            if (cella.punti)
                car.punti = *cella.punti;
            if (cella.grassetto)
                car.grassetto = *cella.grassetto;
            if (cella.corsivo)
                car.corsivo = *cella.corsivo;
            if (cella.barrato)
                car.barrato = *cella.barrato;
            ElementoPagina e;
            e.tipo = ElementoPagina::Tipo::Cella;
            e.origine = sovrapposto ? ElementoPagina::Origine::Posizionato : ElementoPagina::Origine::Flusso;
            e.carattere = car;
            e.allineamento = cella.allineamento.value_or(t.colonne.at(c).allineamento);
            e.centroVerticale = true;
            e.margineTesto = PaddingCellaX;
            e.margineVerticale = m_margineCelleY;
            e.sfondo = cella.sfondo;
            e.spessore = m_spessore;
            e.bordo = m_rigatura == 7;
            e.rigata = m_rigatura != 0;
            e.sinistraTabella = xs.first();
            const double larghezza = xs[c + span] - xs[c];
            e.righe = spezza(cella.testo, car, larghezza - 2 * PaddingCellaX, &e.aCapo);
            e.interlinea = metriche(car).lineSpacing();
            e.rett = QRectF(xs[c], 0, larghezza, 0);
            altezza = std::max(altezza, e.righe.size() * e.interlinea + 2 * m_margineCelleY);
            m.celle.append(e);
            c += span;
        }
        m.altezza = altezza;
        misurate.append(m);
    }

    const RigaMisurata *intestazione = misurate.first().intestazione ? &misurate.first() : nullptr;
    m_y += m_spazioPrima;

    // Rows placed on the current page, for its rules.
    QVector<std::pair<double, const RigaMisurata *>> segmento;
    auto chiudiSegmento = [&] {
        if (segmento.isEmpty() || m_rigatura == 0 || m_rigatura == 7) {
            segmento.clear();
            return;
        }
        PaginaStampa &pagina = paginaDestinazione();
        auto linea = [&](QPointF a, QPointF b) {
            ElementoPagina e;
            e.tipo = ElementoPagina::Tipo::Linea;
            e.origine = ElementoPagina::Origine::Posizionato;
            e.rett = QRectF(a, b);
            e.spessore = m_spessore;
            pagina.elementi.append(e);
        };
        const double alto = segmento.first().first;
        const double basso = segmento.last().first + segmento.last().second->altezza;
        ElementoPagina cornice;
        cornice.tipo = ElementoPagina::Tipo::Riquadro;
        cornice.origine = ElementoPagina::Origine::Posizionato;
        cornice.rett = QRectF(QPointF(xs.first(), alto), QPointF(xs.last(), basso));
        cornice.spessore = m_spessore;
        pagina.elementi.append(cornice);
        for (const auto &[y, riga] : segmento) {
            if (riga->intestazione)
                linea(QPointF(xs.first(), y + riga->altezza), QPointF(xs.last(), y + riga->altezza));
            if (m_rigatura == 10)
                for (qsizetype c = 1; c < riga->celle.size(); ++c)
                    linea(QPointF(riga->celle[c].rett.left(), y), QPointF(riga->celle[c].rett.left(), y + riga->altezza));
        }
        segmento.clear();
    };
    auto colloca = [&](const RigaMisurata &m) {
        const int id = m_prossimoIdRiga++;
        for (ElementoPagina e : m.celle) {
            e.rett.moveTop(m_y);
            e.rett.setHeight(m.altezza);
            e.idRiga = id;
            e.altezzaRiga = m.altezza;
            paginaDestinazione().elementi.append(e);
        }
        segmento.append({m_y, &m});
        m_y += m.altezza;
    };

    // A row taller than a page is laid over as many pages as it needs: its
    // cells' lines are cut where the page ends and go on, under the header,
    // on the next page. Cut parts live here, so the rules can point at them.
    std::deque<RigaMisurata> parti;
    const double altezzaIntestazione = intestazione ? intestazione->altezza : 0.0;
    // The first lines of the row that fit in spazio, and the rest; an empty
    // first part when not one line fits.
    auto dividi = [&](const RigaMisurata &m, double spazio) {
        RigaMisurata prima = m, resto = m;
        bool qualcosa = false;
        double altezzaResto = 0;
        for (qsizetype c = 0; c < m.celle.size(); ++c) {
            const ElementoPagina &e = m.celle.at(c);
            const qsizetype entrano =
                e.interlinea > 0 ? static_cast<qsizetype>(std::floor((spazio - 2 * e.margineVerticale) / e.interlinea)) : e.righe.size();
            const qsizetype n = std::clamp<qsizetype>(entrano, 0, e.righe.size());
            qualcosa = qualcosa || n > 0;
            prima.celle[c].righe = e.righe.mid(0, n);
            prima.celle[c].aCapo = e.aCapo.mid(0, n);
            resto.celle[c].righe = e.righe.mid(n);
            resto.celle[c].aCapo = e.aCapo.mid(n);
            // The cut parts read from the top, not centred in the page.
            prima.celle[c].centroVerticale = false;
            resto.celle[c].centroVerticale = false;
            altezzaResto = std::max(altezzaResto, resto.celle[c].righe.size() * e.interlinea + 2 * e.margineVerticale);
        }
        prima.altezza = spazio;
        resto.altezza = altezzaResto;
        return std::make_pair(qualcosa ? std::optional<RigaMisurata>(prima) : std::nullopt, resto);
    };

    bool dopoSalto = false;
    for (qsizetype i = 0; i < misurate.size(); ++i) {
        const RigaMisurata *m = &misurate.at(i);
        const bool troppoAlta = !sovrapposto && !m->intestazione
            && m->altezza > fondoUtile() - m_margine[2] - altezzaIntestazione;
        // The header stays with the first row that follows it.
        double serve = m->altezza;
        if (m->intestazione && i + 1 < misurate.size())
            serve += std::min(misurate.at(i + 1).altezza, fondoUtile() - m_margine[2] - m->altezza);
        if (!sovrapposto && !dopoSalto && !troppoAlta && m_y + serve > fondoUtile() && m_y > m_margine[2] + 1) {
            chiudiSegmento();
            nuovaPagina();
            if (intestazione && !m->intestazione)
                colloca(*intestazione);
            dopoSalto = true;
            --i;
            continue;
        }
        dopoSalto = false;
        while (troppoAlta && m_y + m->altezza > fondoUtile()) {
            auto [prima, resto] = dividi(*m, fondoUtile() - m_y);
            if (!prima && m_y <= m_margine[2] + altezzaIntestazione + 1)
                break; // not one line fits a whole page: placed as it is
            if (prima) {
                parti.push_back(*prima);
                colloca(parti.back());
            }
            chiudiSegmento();
            nuovaPagina();
            if (intestazione)
                colloca(*intestazione);
            parti.push_back(resto);
            m = &parti.back();
        }
        colloca(*m);
    }
    chiudiSegmento();
    m_y += m_spazioDopo;
    m_x = m_margine[0];
}

// Boxes and footer -----------------------------------------------------------

void Impaginatore::casellaTesto(const QString &testo, Misura sinistra, Misura alto, Misura larghezza, Misura altezza,
                                bool bordo)
{
    assicuraDocumento();
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Testo;
    e.origine = ElementoPagina::Origine::Posizionato;
    e.rett = QRectF(sinistra.twips, alto.twips, larghezza.twips, altezza.twips);
    e.carattere = m_carattere;
    e.allineamento = m_allineamento;
    e.centroVerticale = true;
    e.margineTesto = PaddingCasella;
    e.righe = spezza(testo, m_carattere, larghezza.twips - 2 * PaddingCasella, &e.aCapo);
    e.interlinea = altezzaRigaTesto();
    e.bordo = bordo;
    e.spessore = m_spessore;
    paginaDestinazione().elementi.append(e);
}

void Impaginatore::rettangolo(Misura x1, Misura y1, Misura x2, Misura y2)
{
    assicuraDocumento();
    ElementoPagina e;
    e.tipo = ElementoPagina::Tipo::Riquadro;
    e.origine = ElementoPagina::Origine::Posizionato;
    e.rett = QRectF(QPointF(x1.twips, y1.twips), QPointF(x2.twips, y2.twips)).normalized();
    e.spessore = m_spessore;
    paginaDestinazione().elementi.append(e);
}

void Impaginatore::impostaPiePagina(const QString &sinistra, const QString &centro, const QString &destra)
{
    m_piede.parti = QStringList{sinistra, centro, destra};
}

void Impaginatore::impostaCaratterePiePagina(const QString &nome, double punti)
{
    m_piede.carattere.nome = nome;
    m_piede.carattere.punti = punti;
}

QVector<ElementoPagina> Impaginatore::piePagina(int pagina) const
{
    QVector<ElementoPagina> elementi;
    if (m_piedeDoc.parti.isEmpty() || pagina < 1 || pagina > numeroPagine())
        return elementi;
    const double interlinea = metriche(m_piedeDoc.carattere).lineSpacing();
    const QRectF rett(m_piedeDoc.sinistra, altezzaPagina() - m_piedeDoc.distanza - interlinea,
                      larghezzaPagina() - m_piedeDoc.sinistra - m_piedeDoc.destra, interlinea);
    const Allineamento allineamenti[3] = {Allineamento::Sinistra, Allineamento::Centro, Allineamento::Destra};
    for (int i = 0; i < 3 && i < m_piedeDoc.parti.size(); ++i) {
        QString testo = m_piedeDoc.parti.at(i);
        if (testo.isEmpty())
            continue;
        testo.replace(SegnapostoPagine, QString::number(numeroPagine()));
        testo.replace(SegnapostoPagina, QString::number(pagina));
        ElementoPagina e;
        e.tipo = ElementoPagina::Tipo::Testo;
        e.origine = ElementoPagina::Origine::Posizionato;
        e.rett = rett;
        e.righe = QStringList{normalizza(testo).replace(QLatin1Char('\n'), QLatin1Char(' '))};
        e.aCapo = {true};
        e.carattere = m_piedeDoc.carattere;
        e.allineamento = allineamenti[i];
        e.interlinea = interlinea;
        elementi.append(e);
    }
    return elementi;
}

void Impaginatore::iniziaSovrapposizione(int pagina)
{
    if (pagina < 1 || pagina > numeroPagine())
        return;
    if (m_aperto)
        fineDocumento();
    m_xSalvato = m_x;
    m_ySalvato = m_y;
    m_sovrapposizione = pagina;
}

void Impaginatore::fineSovrapposizione()
{
    if (!inSovrapposizione())
        return;
    if (m_tabella.attiva)
        fineTabella();
    m_sovrapposizione = 0;
    m_x = m_xSalvato;
    m_y = m_ySalvato;
}

// Output ----------------------------------------------------------------------

QString Impaginatore::testoPagina(int pagina) const
{
    if (pagina < 1 || pagina > numeroPagine())
        return QString();
    struct Pezzo
    {
        double y, x;
        QString testo;
    };
    QVector<Pezzo> pezzi;
    QHash<int, qsizetype> righeTabella;
    QVector<ElementoPagina> elementi = m_pagine.at(pagina - 1).elementi;
    elementi += piePagina(pagina);
    for (const ElementoPagina &e : elementi) {
        if (e.tipo == ElementoPagina::Tipo::Cella) {
            const QString cella = e.righe.join(QLatin1Char(' '));
            auto it = righeTabella.find(e.idRiga);
            if (it == righeTabella.end()) {
                righeTabella.insert(e.idRiga, pezzi.size());
                pezzi.append({e.rett.top(), e.sinistraTabella, cella});
            } else {
                pezzi[*it].testo += QLatin1Char('\t') + cella;
            }
        } else if (e.tipo == ElementoPagina::Tipo::Testo) {
            for (qsizetype i = 0; i < e.righe.size(); ++i)
                pezzi.append({e.rett.top() + i * e.interlinea, e.rett.left(), e.righe.at(i)});
        }
    }
    std::stable_sort(pezzi.begin(), pezzi.end(), [](const Pezzo &a, const Pezzo &b) {
        if (std::abs(a.y - b.y) > 1)
            return a.y < b.y;
        return a.x < b.x;
    });
    QString testo;
    for (const Pezzo &p : pezzi)
        testo += p.testo + QStringLiteral("\r\n");
    return testo;
}

QString Impaginatore::testoDocumento() const
{
    QString testo;
    for (int i = 1; i <= numeroPagine(); ++i)
        testo += testoPagina(i);
    return testo;
}

void Impaginatore::disegnaPagina(QPainter &p, int pagina) const
{
    if (pagina < 1 || pagina > numeroPagine())
        return;
    p.save();
    if (QPaintDevice *d = p.device())
        p.scale(d->logicalDpiX() / 1440.0, d->logicalDpiY() / 1440.0);
    p.setRenderHint(QPainter::TextAntialiasing);
    QVector<ElementoPagina> elementi = m_pagine.at(pagina - 1).elementi;
    elementi += piePagina(pagina);
    // The painter's font is set when an element's differs from the one before.
    std::optional<Carattere> caratterePittore;
    for (const ElementoPagina &e : elementi) {
        QPen penna(Qt::black, e.spessore);
        switch (e.tipo) {
        case ElementoPagina::Tipo::Linea:
            p.setPen(penna);
            p.drawLine(e.rett.topLeft(), e.rett.bottomRight());
            break;
        case ElementoPagina::Tipo::Riquadro:
            p.setPen(penna);
            p.setBrush(Qt::NoBrush);
            p.drawRect(e.rett);
            break;
        case ElementoPagina::Tipo::Testo:
        case ElementoPagina::Tipo::Cella: {
            if (e.sfondo.isValid())
                p.fillRect(e.rett, e.sfondo);
            if (caratterePittore != e.carattere) {
                p.setFont(FontDiStampa(e.carattere));
                caratterePittore = e.carattere;
            }
            p.setPen(Qt::black);
            const QRectF dentro = e.rett.adjusted(e.margineTesto, 0, -e.margineTesto, 0);
            const double altezzaTesto = e.righe.size() * e.interlinea;
            const double y0 = e.centroVerticale ? dentro.top() + (dentro.height() - altezzaTesto) / 2
                                                : dentro.top() + e.margineVerticale;
            const Qt::Alignment flag = allineamentoQt(e.allineamento) | Qt::AlignVCenter;
            for (qsizetype i = 0; i < e.righe.size(); ++i)
                p.drawText(QRectF(dentro.left(), y0 + i * e.interlinea, dentro.width(), e.interlinea),
                           flag | Qt::TextSingleLine | Qt::TextDontClip, e.righe.at(i));
            if (e.bordo) {
                p.setPen(penna);
                p.setBrush(Qt::NoBrush);
                p.drawRect(e.rett);
            }
            break;
        }
        }
    }
    p.restore();
}

void Impaginatore::disegnaDocumento(QPainter &p, QPagedPaintDevice &dispositivo, int daPagina, int aPagina) const
{
    const int primo = daPagina >= 1 ? daPagina : 1;
    const int ultimo = (aPagina >= 1 && aPagina <= numeroPagine()) ? aPagina : numeroPagine();
    for (int i = primo; i <= ultimo; ++i) {
        if (i > primo)
            dispositivo.newPage();
        disegnaPagina(p, i);
    }
}

bool Impaginatore::esportaPdf(const QString &percorso, QString *errore) const
{
    // Made in memory, then written whole.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(1440);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      m_orizzontaleDoc ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        QPainter p;
        if (!p.begin(&pdf)) {
            if (errore)
                *errore = QStringLiteral("impossibile avviare la scrittura del PDF");
            return false;
        }
        disegnaDocumento(p, pdf);
        p.end();
    }
    return ScriviFileIntero(percorso, file.data(), errore);
}
