#include "support/ArchivioDiProva.h"

#include "db/Archivio.h"
#include "db/CaricatoreDati.h"
#include "db/SchemaArchivio.h"

#include <sqlite3.h>

ArchivioDiProva::ArchivioDiProva() : ArchivioDiProva(Opzioni{}) {}

ArchivioDiProva::ArchivioDiProva(Opzioni opzioni)
{
    if (!m_dir.isValid())
        throw DatabaseError(QStringLiteral("cartella temporanea non disponibile"));
    Database::Opzioni o;
    o.apertura = Database::Apertura::Creazione;
    m_db = std::make_unique<Database>(percorso(), chiave(), o);
    if (opzioni.layoutPrecedente) {
        Transaction tx(*m_db);
        OpzioniSchema s;
        s.layoutPrecedente = true;
        CreaSchemaArchivio(*m_db, s);
        CaricaFileDati(*m_db, opzioni.cartelleCsv);
        tx.commit();
    } else {
        CreaArchivioNuovo(*m_db, opzioni.cartelleCsv);
    }
    if (opzioni.comeDbArchivio) {
        ApriArchivio(cartella(), chiave());
        m_globale = true;
    }
}

ArchivioDiProva::~ArchivioDiProva()
{
    if (m_globale)
        ChiudiArchivio();
}

QString ArchivioDiProva::chiave()
{
    return strPasswordArchivioPredefinita;
}

void ArchivioDiProva::CifraConChiaveDerivata(const QString &percorso, const QString &chiaveAttuale, const QString &chiave)
{
    Database db(percorso, chiaveAttuale);
    const QByteArray testo = chiave.toUtf8();
    sqlite3_rekey(db.handle(), testo.constData(), static_cast<int>(testo.size()));
    Database::Opzioni o;
    o.apertura = Database::Apertura::SolaLettura;
    if (Database(percorso, chiave, o).formaChiave() != FormaChiave::Derivata)
        throw DatabaseError(QStringLiteral("%1 non è cifrato con la chiave derivata").arg(percorso));
}

QString ArchivioDiProva::percorso() const
{
    return PercorsoArchivio(m_dir.path());
}

void ArchivioDiProva::riapri()
{
    m_db = std::make_unique<Database>(percorso(), chiave());
}
