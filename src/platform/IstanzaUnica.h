#pragma once
// One running copy of the program per user: a lock on a file in the user's
// runtime folder, held for the whole run. The system releases it when the
// process ends, however it ends, so no lock is ever left stale.

#include <QString>

class IstanzaUnica
{
public:
    explicit IstanzaUnica(const QString &percorsoBlocco = PercorsoPredefinito());
    ~IstanzaUnica();
    IstanzaUnica(const IstanzaUnica &) = delete;
    IstanzaUnica &operator=(const IstanzaUnica &) = delete;
    // True when this object now holds the lock (also when it already did).
    bool acquisisci();
    bool acquisita() const;
    void rilascia();
    static QString PercorsoPredefinito();
    // The system's code of the last failed opening of the lock's file; 0
    // when the lock was refused because another copy holds it.
    int errore() const { return m_errore; }
    QString percorso() const { return m_percorso; }

private:
    QString m_percorso;
    int m_fd = -1;
    int m_errore = 0;
};

// The start-up's check: takes the program-wide lock and keeps it until the
// program ends; false when another copy of this user holds it, or when the
// lock's file cannot be made (CausaIstanzaNonAcquisita says why).
bool AcquisisciIstanzaUnica();
// After a refusal of AcquisisciIstanzaUnica: empty when another copy holds
// the lock, else why its file could not be opened (a read-only folder...).
QString CausaIstanzaNonAcquisita();
