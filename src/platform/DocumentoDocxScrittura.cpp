// Writing a DocumentoDocx: every part serialised from its tree, the package
// saved whole or not at all, never holding more than the reader takes back.
#include "platform/DocumentoDocx.h"

#include "platform/LetturaXml.h"
#include "platform/ScritturaXml.h"

#include <QLocale>

PartiPacchetto DocumentoDocx::parti() const
{
    PartiPacchetto out = m_parti;
    for (auto it = m_xml.cbegin(); it != m_xml.cend(); ++it)
        out.insert(it.key(), ScriviXml(it.value()));
    return out;
}

// What the reader would refuse for the nodes it holds is not written: the
// parts' own limits are ScriviPacchetto's.
PartiPacchetto DocumentoDocx::partiDaScrivere(const QString &percorso) const
{
    qint64 nodi = 0;
    for (const NodoXml &x : m_xml)
        nodi += NodiDi(x.documentElement());
    if (nodi > NodiMassimi)
        throw ErroreDocumento(ErroreDocumento::SalvataggioNonRiuscito,
                              QStringLiteral("Impossibile salvare il documento \"%1\": il documento non si potrebbe rileggere: "
                                             "ha più di %2 elementi, attributi e testi")
                                  .arg(percorso, QLocale(QLocale::Italian).toString(NodiMassimi)));
    return parti();
}

void DocumentoDocx::salva(const QString &percorso) const
{
    QString causa;
    if (!ScriviPacchetto(partiDaScrivere(percorso), percorso, &causa))
        throw ErroreDocumento(ErroreDocumento::SalvataggioNonRiuscito,
                              QStringLiteral("Impossibile salvare il documento \"%1\": %2").arg(percorso, causa));
}

QString DocumentoDocx::salvaNuovo(const QString &percorsoBase) const
{
    QString causa;
    const QString scritto = ScriviPacchettoNuovo(partiDaScrivere(percorsoBase), percorsoBase, &causa);
    if (scritto.isEmpty())
        throw ErroreDocumento(ErroreDocumento::SalvataggioNonRiuscito,
                              QStringLiteral("Impossibile salvare il documento \"%1\": %2").arg(percorsoBase, causa));
    return scritto;
}

QByteArray DocumentoDocx::xmlCorpo() const { return ScriviXml(m_xml[m_parteCorpo]); }
