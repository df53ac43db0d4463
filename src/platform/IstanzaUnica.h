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

private:
    QString m_percorso;
    int m_fd = -1;
};

// The start-up's check: takes the program-wide lock and keeps it until the
// program ends; false when another copy of this user holds it.
bool AcquisisciIstanzaUnica();
