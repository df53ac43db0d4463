#pragma once
// One running copy of the program per user: a lock file in the user's
// runtime folder, held for the whole run. A lock left by a copy that ended
// abnormally is taken over (its process no longer runs).

#include <QString>
#include <memory>

class QLockFile;

class IstanzaUnica
{
public:
    explicit IstanzaUnica(const QString &percorsoBlocco = PercorsoPredefinito());
    ~IstanzaUnica();
    // True when this object now holds the lock (also when it already did).
    bool acquisisci();
    bool acquisita() const;
    void rilascia();
    static QString PercorsoPredefinito();

private:
    std::unique_ptr<QLockFile> m_blocco;
    bool m_acquisita = false;
};

// The start-up's check: takes the program-wide lock and keeps it until the
// program ends; false when another copy of this user holds it.
bool AcquisisciIstanzaUnica();
