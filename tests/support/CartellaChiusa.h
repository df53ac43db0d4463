#pragma once
// A folder that the program cannot read, also when the tests run as root:
// its permissions are taken away and, for the life of the object, the
// calling thread (and the threads it starts) gives up the capabilities that
// let root read past them. Everything is given back at the end.
#include <QDir>
#include <QFile>
#include <QString>

#include <dirent.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class CartellaChiusa
{
public:
    explicit CartellaChiusa(const QString &percorso) : m_percorso(percorso)
    {
        QDir().mkpath(percorso);
        QFile::setPermissions(percorso, QFile::Permissions());
        if (::syscall(SYS_capget, &m_testata, m_capacità) == 0) {
            __user_cap_data_struct ridotte[2] = {m_capacità[0], m_capacità[1]};
            ridotte[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            m_ridotte = ::syscall(SYS_capset, &m_testata, ridotte) == 0;
        }
    }
    ~CartellaChiusa()
    {
        if (m_ridotte)
            ::syscall(SYS_capset, &m_testata, m_capacità);
        QFile::setPermissions(m_percorso, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    CartellaChiusa(const CartellaChiusa &) = delete;
    CartellaChiusa &operator=(const CartellaChiusa &) = delete;

    // Whether the folder really cannot be opened (else the test has nothing to show).
    bool chiusa() const
    {
        DIR *d = ::opendir(QFile::encodeName(m_percorso).constData());
        if (d)
            ::closedir(d);
        return d == nullptr;
    }

private:
    QString m_percorso;
    __user_cap_header_struct m_testata{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_capacità[2] = {};
    bool m_ridotte = false;
};
