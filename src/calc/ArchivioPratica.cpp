#include "calc/ArchivioPratica.h"

#include "cases/ArchivioPratiche.h"
#include "db/AccessoArchivio.h"
#include "core/Date.h"
#include "core/Errori.h"
#include "db/SchemaArchivio.h"
#include "core/Valori.h"

#include <cmath>
#include <limits>

namespace {

const DefinizioneTabella &tabellaPratiche()
{
    static const DefinizioneTabella t = *DefinizioneDi(QStringLiteral("Pratiche"));
    return t;
}

QString quotati(const QStringList &nomi)
{
    QStringList q;
    for (const QString &n : nomi)
        q << QuotaIdentificatore(n);
    return q.join(QStringLiteral(", "));
}

// Whole number of an integer column, its range checked as the archive's
// field type would.
std::int64_t intero(const QString &campo, TipoCampo tipo, const QVariant &v)
{
    double d = 0;
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (!t.isEmpty()) {
            const auto letto = LeggiDoubleItaliano(t);
            if (!letto)
                throw ErroreProgramma(13, QStringLiteral("Il campo %1 non contiene un numero: \"%2\"").arg(campo, t));
            d = *letto;
        }
    } else if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>()) {
        d = v.value<Money>().toDouble();
    } else {
        d = v.toDouble();
    }
    const double n = std::nearbyint(d);   // half to even, as the integer conversion
    double minimo = std::numeric_limits<std::int32_t>::min(), massimo = std::numeric_limits<std::int32_t>::max();
    if (tipo == TipoCampo::Byte) { minimo = 0; massimo = 255; }
    if (tipo == TipoCampo::Intero) { minimo = -32768; massimo = 32767; }
    if (n < minimo || n > massimo)
        throw ErroreProgramma(6, QStringLiteral("Il valore %1 del campo %2 è fuori dall'intervallo ammesso (%3 - %4)")
                                     .arg(FormattaNumeroItaliano(d, 0, false), campo, FormattaNumeroItaliano(minimo, 0, false),
                                          FormattaNumeroItaliano(massimo, 0, false)));
    return static_cast<std::int64_t>(n);
}

// A value as the window holds it, in the type of the column.
QVariant perColonna(const QString &campo, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    const DefinizioneCampo *def = tabellaPratiche().campo(campo);
    if (!def)
        throw ErroreProgramma(0, QStringLiteral("Campo sconosciuto della pratica: %1").arg(campo));
    switch (def->tipo) {
    case TipoCampo::Valuta:
        if (v.metaType() == QMetaType::fromType<Money>())
            return QVariant::fromValue(v.value<Money>());
        return QVariant::fromValue(ValoreCurrency(v));
    case TipoCampo::Byte:
    case TipoCampo::Intero:
    case TipoCampo::Lungo:
        return QVariant::fromValue<qint64>(intero(campo, def->tipo, v));
    case TipoCampo::Booleano:
        return v.toBool();
    case TipoCampo::Data: {
        if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
            return v;
        const QDate d = DataDaTesto(v.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TipoCampo::Singolo:
    case TipoCampo::Doppio:
    case TipoCampo::Float:
        if (v.metaType() == QMetaType::fromType<Money>())
            return v.value<Money>().toDouble();
        if (v.metaType().id() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return 0.0;
            const auto d = LeggiDoubleItaliano(t);
            if (!d)
                throw ErroreProgramma(13, QStringLiteral("Il campo %1 non contiene un numero: \"%2\"").arg(campo, t));
            return *d;
        }
        return v.toDouble();
    default: {
        // No longer than the check of the archive takes it back.
        const QString t = v.toString();
        if (const int massimo = LunghezzaMassimaTesto(def); t.size() > massimo)
            throw ErroreProgramma(0, TestoTroppoLungo(campo, t.size(), massimo));
        return t;
    }
    }
}

// A stored value by the column's type (Null as a null QVariant).
QVariant daColonna(const Statement &st, int colonna, const DefinizioneCampo *def)
{
    if (st.isNull(colonna))
        return QVariant();
    if (!def)
        return st.value(colonna);
    switch (def->tipo) {
    case TipoCampo::Valuta: return QVariant::fromValue(*st.money(colonna));
    case TipoCampo::Booleano: return st.boolean(colonna);
    case TipoCampo::Byte:
    case TipoCampo::Intero:
    case TipoCampo::Lungo: return QVariant::fromValue<qint64>(*st.int64(colonna));
    case TipoCampo::Singolo: return double(*st.single(colonna));
    case TipoCampo::Doppio:
    case TipoCampo::Float: return *st.real(colonna);
    case TipoCampo::Data:
        if (st.text(colonna).size() > 10)
            return *st.dateTime(colonna);
        return *st.date(colonna);
    default: return st.text(colonna);
    }
}

std::int64_t numero(const QString &testo)
{
    return static_cast<std::int64_t>(ValoreDouble(testo));
}

} // namespace

EsitoRegistrazione RegistraPraticaInArchivio(Database &db, const RichiestaRegistrazione &richiesta)
{
    EsitoRegistrazione esito;
    try {
        // Every value is converted before anything is written: a value the
        // archive cannot take stops the save with nothing touched.
        std::vector<std::pair<QString, QVariant>> valori;
        for (const CampoPratica &c : richiesta.campi)
            valori.emplace_back(c.strNome, perColonna(c.strNome, c.valore));
        const QDateTime adesso = richiesta.dtUltimaModifica.isValid()
                                     ? richiesta.dtUltimaModifica
                                     : QDateTime::currentDateTime();

        Transaction tr(db);
        qint32 id = richiesta.lngIDPratica;
        int progressivo = 1;
        std::int64_t contatore = 1;
        if (richiesta.modo == ModoRegistrazione::Esistente) {
            const auto p = db.scalar(QStringLiteral("SELECT IFNULL(\"ProgressivoPratica\", 0) FROM \"Pratiche\" WHERE \"IDPratica\" = ?1"),
                                     std::int64_t(id));
            const auto memorizzata = LeggiVersionePratica(db, id);
            if (!p || !memorizzata) {
                esito.bCancellataAltrove = true;
                esito.strErrore = richiesta.versioneLetta ? TestoPraticaCancellataAltrove(richiesta.versioneLetta->strPratica)
                                                          : strPraticaMancante;
                return esito;
            }
            // Its key may have been given again, by a program that keeps no
            // record of the keys given: the row is then another case,
            // which is never written over.
            if (richiesta.versioneLetta && !richiesta.versioneLetta->stessaPratica(*memorizzata)) {
                esito.bCancellataAltrove = true;
                esito.strErrore = TestoPraticaCancellataAltrove(richiesta.versioneLetta->strPratica);
                return esito;
            }
            if (richiesta.versioneLetta && !memorizzata->stessa(*richiesta.versioneLetta)) {
                esito.bModificataAltrove = true;
                esito.versione = *memorizzata;
                esito.strErrore = QStringLiteral("La pratica è stata registrata %1 dopo che questa finestra l'ha letta.")
                                      .arg(TestoAutoreVersione(*memorizzata));
                return esito;
            }
            contatore = memorizzata->contatore + 1;
            progressivo = int(p->toLongLong());
            QStringList assegnazioni;
            for (std::size_t i = 0; i < valori.size(); ++i)
                assegnazioni << QuotaIdentificatore(valori[i].first) + QStringLiteral(" = ?") + QString::number(i + 1);
            assegnazioni << QStringLiteral("\"UltimaModifica\" = ?") + QString::number(valori.size() + 1);
            Statement st = db.prepare(QStringLiteral("UPDATE \"Pratiche\" SET ") + assegnazioni.join(QStringLiteral(", "))
                                      + QStringLiteral(" WHERE \"IDPratica\" = ?") + QString::number(valori.size() + 2));
            int n = 0;
            for (const auto &v : valori)
                st.bind(++n, v.second);
            st.bind(++n, adesso);
            st.bind(++n, std::int64_t(id));
            st.execute();
        } else {
            // The number was free when the header was written; another user
            // may have taken it since. Checked again under the write lock.
            if (richiesta.modo == ModoRegistrazione::Nuova
                && PraticaInUso(db, richiesta.strNumeroPratica, richiesta.strAnnoPratica)) {
                esito.bPraticaGiàInserita = true;
                esito.strErrore = strPraticaGiàInserita;
                return esito;
            }
            if (richiesta.modo == ModoRegistrazione::Duplicato) {
                // The highest progressive of the number and year + 1: a count
                // would repeat one still in use after a deletion.
                const auto massimo = db.scalar(
                    QStringLiteral("SELECT MAX(\"ProgressivoPratica\") FROM \"Pratiche\" WHERE \"NumeroPratica\" = ?1 "
                                   "AND \"AnnoPratica\" = ?2"),
                    numero(richiesta.strNumeroPratica), numero(richiesta.strAnnoPratica));
                progressivo = (massimo ? int(massimo->toLongLong()) : 0) + 1;
            }
            id = ProssimoID(db, QStringLiteral("Pratiche"), QStringLiteral("IDPratica"));
            QStringList nomi{QStringLiteral("IDPratica"), QStringLiteral("ProgressivoPratica"), QStringLiteral("UltimaModifica")};
            for (const auto &v : valori)
                nomi << v.first;
            QStringList segnaposto;
            for (int i = 1; i <= nomi.size(); ++i)
                segnaposto << QStringLiteral("?") + QString::number(i);
            Statement st = db.prepare(QStringLiteral("INSERT INTO \"Pratiche\" (") + quotati(nomi) + QStringLiteral(") VALUES (")
                                      + segnaposto.join(QStringLiteral(", ")) + QStringLiteral(")"));
            int n = 0;
            st.bind(++n, std::int64_t(id));
            st.bind(++n, progressivo);
            st.bind(++n, adesso);
            for (const auto &v : valori)
                st.bind(++n, v.second);
            st.execute();
        }

        RicordaChiaviAssegnate(db, QStringLiteral("SpeseDanniMateriali"), QStringLiteral("IDSpesa"));
        RicordaChiaviAssegnate(db, QStringLiteral("Acconti"), QStringLiteral("IDAcconto"));
        db.execute(QStringLiteral("DELETE FROM \"SpeseDanniMateriali\" WHERE \"IDPratica\" = ?1"), std::int64_t(id));
        for (const SpesaPratica &s : richiesta.spese) {
            const qint32 k = ProssimoID(db, QStringLiteral("SpeseDanniMateriali"), QStringLiteral("IDSpesa"));
            db.execute(QStringLiteral("INSERT INTO \"SpeseDanniMateriali\" (\"IDSpesa\", \"IDPratica\", \"ImportoSpesaE\", "
                                      "\"DataSpesa\", \"CategoriaSpesa\", \"DescrizioneSpesa\", \"Euro\") "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                       std::int64_t(k), std::int64_t(id), s.curImporto, s.dData, s.strCategoria, s.strDescrizione, s.bEuro);
        }
        db.execute(QStringLiteral("DELETE FROM \"Acconti\" WHERE \"IDPratica\" = ?1"), std::int64_t(id));
        for (const AccontoPratica &a : richiesta.acconti) {
            const qint32 k = ProssimoID(db, QStringLiteral("Acconti"), QStringLiteral("IDAcconto"));
            db.execute(QStringLiteral("INSERT INTO \"Acconti\" (\"IDAcconto\", \"IDPratica\", \"Data\", \"Tasso\", \"AnticipoL\", "
                                      "\"AnticipoE\", \"Causale\", \"Euro\", \"ImputazioneACapitale\") "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                       std::int64_t(k), std::int64_t(id), a.dData, nullptr, a.curAnticipoL, a.curAnticipoE, a.strCausale,
                       a.bEuro, a.bImputazioneACapitale);
        }
        esito.versione = RegistraVersionePratica(db, id, contatore, adesso);
        tr.commit();
        esito.bRiuscita = true;
        esito.lngIDPratica = id;
        esito.intProgressivo = progressivo;
    } catch (const DatabaseError &e) {
        // Another user took the number and year meanwhile: the case's own words.
        esito.strErrore = e.causa() == DatabaseError::Causa::Duplicato ? QStringLiteral("Pratica già inserita") : e.messaggio();
    } catch (const ErroreProgramma &e) {
        esito.strErrore = e.descrizione();
    } catch (const std::exception &e) {
        esito.strErrore = DescrizioneErrore(e);
    }
    return esito;
}

std::optional<QHash<QString, QVariant>> LeggiRigaPratica(Database &db, qint32 idPratica)
{
    Statement st = db.prepare(QStringLiteral("SELECT * FROM \"Pratiche\" WHERE \"IDPratica\" = ?1"));
    st.bind(1, std::int64_t(idPratica));
    if (!st.step())
        return std::nullopt;
    QHash<QString, QVariant> riga;
    for (int c = 0; c < st.columnCount(); ++c) {
        const QString nome = st.columnName(c);
        riga.insert(nome, daColonna(st, c, tabellaPratiche().campo(nome)));
    }
    return riga;
}

std::vector<SpesaPratica> LeggiSpesePratica(Database &db, qint32 idPratica)
{
    Statement st = db.prepare(QStringLiteral("SELECT \"IDSpesa\", \"ImportoSpesaE\", \"DataSpesa\", \"CategoriaSpesa\", "
                                             "\"DescrizioneSpesa\", \"Euro\" FROM \"SpeseDanniMateriali\" "
                                             "WHERE \"IDPratica\" = ?1 ORDER BY \"DataSpesa\", \"IDSpesa\""));
    st.bind(1, std::int64_t(idPratica));
    std::vector<SpesaPratica> spese;
    while (st.step()) {
        SpesaPratica s;
        s.lngIDSpesa = qint32(st.int64(0).value_or(0));
        s.curImporto = st.money(1).value_or(Money());
        s.dData = st.date(2).value_or(QDate());
        s.strCategoria = st.text(3);
        s.strDescrizione = st.text(4);
        s.bEuro = st.boolean(5);
        spese.push_back(s);
    }
    return spese;
}

std::vector<AccontoPratica> LeggiAccontiPratica(Database &db, qint32 idPratica)
{
    Statement st = db.prepare(QStringLiteral("SELECT \"IDAcconto\", \"Data\", \"Tasso\", \"AnticipoL\", \"AnticipoE\", "
                                             "\"Causale\", \"Euro\", \"ImputazioneACapitale\" FROM \"Acconti\" "
                                             "WHERE \"IDPratica\" = ?1 ORDER BY \"Data\", \"IDAcconto\""));
    st.bind(1, std::int64_t(idPratica));
    std::vector<AccontoPratica> acconti;
    while (st.step()) {
        AccontoPratica a;
        a.lngIDAcconto = qint32(st.int64(0).value_or(0));
        a.dData = st.date(1).value_or(QDate());
        a.sngTasso = st.single(2);
        a.curAnticipoL = st.money(3).value_or(Money());
        a.curAnticipoE = st.money(4).value_or(Money());
        a.strCausale = st.text(5);
        a.bEuro = st.boolean(6);
        a.bImputazioneACapitale = st.boolean(7);
        acconti.push_back(a);
    }
    return acconti;
}
