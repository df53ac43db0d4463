#include "platform/IstanzaUnica.h"
#include "core/Applicazione.h"
#include "platform/Percorsi.h"

#include <QLockFile>

IstanzaUnica::IstanzaUnica(const QString &percorsoBlocco) : m_blocco(std::make_unique<QLockFile>(percorsoBlocco))
{
    // A running copy holds its lock however long it runs; only a lock whose
    // process is gone counts as stale.
    m_blocco->setStaleLockTime(0);
}

IstanzaUnica::~IstanzaUnica() { rilascia(); }

bool IstanzaUnica::acquisisci()
{
    if (!m_acquisita)
        m_acquisita = m_blocco->tryLock(0);
    return m_acquisita;
}

bool IstanzaUnica::acquisita() const { return m_acquisita; }

void IstanzaUnica::rilascia()
{
    if (m_acquisita)
        m_blocco->unlock();
    m_acquisita = false;
}

QString IstanzaUnica::PercorsoPredefinito()
{
    return CartellaRuntime() + QLatin1Char('/') + strNomeApplicazione + QStringLiteral(".lock");
}

bool AcquisisciIstanzaUnica()
{
    static IstanzaUnica istanza;
    return istanza.acquisisci();
}
