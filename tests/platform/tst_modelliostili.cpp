// Templates that any user of a shared data folder can replace, made to harm:
// parts nested thousands of levels deep, parts inflating to gigabytes from a
// small file. Each is refused as it is read, as a template that is not
// valid, within a little memory and time (each runs in a child process with
// 100 MB more address space than it starts with), and nothing is written;
// a template at the scale of real ones, pictures included, still serves.

#include "platform/DocumentoDocx.h"
#include "support/FileDiProva.h"
#include "support/PacchettiDiProva.h"
#include "support/ProcessoFiglio.h"
#include "ui/Word.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum Caso { Annidati20000, Annidati200000, ParteInutile3GB, Corpo300MB, Rapporto1000, ImmagineDa12MB };

const QByteArray InizioCorpo = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                               "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>";
const QByteArray FineCorpo = "<w:sectPr/></w:body></w:document>";

// The shipped test template, with the parts of the case in place of its own.
QByteArray modello(Caso caso)
{
    QList<VoceZipDiProva> voci;
    const PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
    for (auto it = parti.cbegin(); it != parti.cend(); ++it)
        if (it.key() != QLatin1String("word/document.xml"))
            voci << VoceZipDiProva{it.key(), it.value(), {}, 0, {}};
    VoceZipDiProva corpo{QStringLiteral("word/document.xml"), parti.value(QStringLiteral("word/document.xml")), {}, 0, {}};
    const qint64 mega = qint64(1) << 20;
    switch (caso) {
    case Annidati20000:
    case Annidati200000: {
        const int n = caso == Annidati20000 ? 20000 : 200000;
        corpo = {corpo.nome, InizioCorpo, "<w:p>", n, QByteArray("</w:p>").repeated(n) + FineCorpo};
        break;
    }
    case ParteInutile3GB:
        voci << VoceZipDiProva{QStringLiteral("word/media/inutile.bin"), {}, QByteArray(mega, '\0'), 3072, {}};
        break;
    case Corpo300MB:
        corpo = {corpo.nome, InizioCorpo, QByteArray("<w:p><w:r><w:t>x</w:t></w:r></w:p>").repeated(32768), 300, FineCorpo};
        break;
    case Rapporto1000:
        // 5 MB from about 5 KB: no part of a real template packs a thousand to one.
        voci << VoceZipDiProva{QStringLiteral("word/media/vuota.bin"), {}, QByteArray(mega, ' '), 5, {}};
        break;
    case ImmagineDa12MB: {
        // A picture as large as a template may carry: it does not pack at all.
        QByteArray immagine(12 * mega, '\0');
        QRandomGenerator(48).fillRange(reinterpret_cast<quint32 *>(immagine.data()), immagine.size() / 4);
        voci << VoceZipDiProva{QStringLiteral("word/media/image1.png"), immagine, {}, 0, {}};
        break;
    }
    }
    voci << corpo;
    return ZipDiProva(voci);
}

} // namespace

class TestModelliOstili : public QObject
{
    Q_OBJECT

private slots:
    void modelliOstili_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("causa");   // in the refusal; empty: the template serves
        QTest::newRow("20.000 paragrafi annidati") << int(Annidati20000) << "annidati oltre 256 livelli";
        QTest::newRow("200.000 paragrafi annidati") << int(Annidati200000) << "annidati oltre 256 livelli";
        QTest::newRow("parte inutile di 3 GB") << int(ParteInutile3GB) << "la parte word/media/inutile.bin supera 16 MB";
        QTest::newRow("document.xml di 300 MB") << int(Corpo300MB) << "la parte word/document.xml supera 16 MB";
        QTest::newRow("5 MB da 5 KB") << int(Rapporto1000) << "si espande più di 100 volte";
        QTest::newRow("immagine di 12 MB") << int(ImmagineDa12MB) << "";
    }

    void modelliOstili()
    {
        if (!NelProcessoFiglio()) {
            // A generous bound: the figures themselves are the benchmark's.
            const EsitoFiglio e = EseguiNelFiglio(30);
            QVERIFY2(e.riuscito(), qPrintable(e.uscita));
            return;
        }
        QFETCH(int, caso);
        QFETCH(QString, causa);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Prova.dotx"));
        QVERIFY(ScriviFile(file, modello(Caso(caso))));
        const QString uscita = dir.filePath(QStringLiteral("Documento.docx"));
        QVERIFY(LimitaMemoria(100));
        try {
            DocumentoDocx d = DocumentoDocx::DaModello(file);
            d.vaiASegnalibro(QStringLiteral("danneggiato"));
            d.scrivi(QStringLiteral("Rossi Mario"));
            d.salva(uscita);
            QVERIFY2(causa.isEmpty(), "a hostile template was taken");
            QVERIFY(DocumentoDocx::DaModello(uscita).testoCorpo().contains(QStringLiteral("Danneggiato: Rossi Mario")));
        } catch (const ErroreDocumento &e) {
            QVERIFY2(!causa.isEmpty(), qPrintable(e.descrizione()));
            QCOMPARE(e.numero(), int(ErroreDocumento::ModelloNonValido));
            QVERIFY2(e.descrizione().startsWith(QStringLiteral("Il modello \"Prova\" non è valido: ")), qPrintable(e.descrizione()));
            QVERIFY2(e.descrizione().contains(causa), qPrintable(e.descrizione()));
            QVERIFY(!QFileInfo::exists(uscita));
        }
    }

    // Found by fuzzing: a section whose header points at a part that is no
    // header (here the styles) made the cursor stand in a story without
    // paragraphs; such a template is refused, and a header without any
    // paragraph gets an empty one to write in.
    void intestazioniFuoriPosto_data()
    {
        QTest::addColumn<QByteArray>("parte");
        QTest::addColumn<QByteArray>("da");
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QString>("causa");   // empty: the header is written
        QTest::newRow("intestazione che indica gli stili")
            << QByteArray("word/document.xml") << QByteArray("<w:headerReference w:type=\"default\" r:id=\"rId2\"/>")
            << QByteArray("<w:headerReference w:type=\"default\" r:id=\"rId1\"/>")
            << "il riferimento rId1 della sezione non indica un'intestazione";
        QTest::newRow("piè di pagina che è gli stili")
            << QByteArray("word/_rels/document.xml.rels") << QByteArray("Target=\"footer1.xml\"")
            << QByteArray("Target=\"settings.xml\"") << "la parte word/settings.xml non è un piè di pagina";
        QTest::newRow("intestazione senza paragrafi")
            << QByteArray("word/header1.xml") << QByteArray("<w:p><w:pPr><w:pStyle w:val=\"Intestazione\"/></w:pPr></w:p>")
            << QByteArray() << "";
    }

    void intestazioniFuoriPosto()
    {
        NEL_PROCESSO_FIGLIO();
        QFETCH(QByteArray, parte);
        QFETCH(QByteArray, da);
        QFETCH(QByteArray, a);
        QFETCH(QString, causa);
        PartiPacchetto parti = PartiModelloFornito(QStringLiteral("Prova"));
        QByteArray &xml = parti[QString::fromLatin1(parte)];
        QVERIFY(xml.contains(da));
        xml.replace(da, a);
        QTemporaryDir dir;
        const QString uscita = dir.filePath(QStringLiteral("Documento.docx"));
        try {
            DocumentoDocx d = DocumentoDocx::DaParti(parti, QStringLiteral("Prova"));
            d.intestazione(true);
            d.scrivi(QStringLiteral("Intestazione scritta"));
            d.intestazione(false);
            d.salva(uscita);
            QVERIFY2(causa.isEmpty(), "a template with a misplaced header was taken");
            QCOMPARE(DocumentoDocx::DaModello(uscita).testoIntestazione(), QStringLiteral("Intestazione scritta"));
        } catch (const ErroreDocumento &e) {
            QVERIFY2(!causa.isEmpty(), qPrintable(e.descrizione()));
            QCOMPARE(e.descrizione(), QStringLiteral("Il modello \"Prova\" non è valido: ") + causa);
        }
    }
};

QTEST_GUILESS_MAIN(TestModelliOstili)
#include "tst_modelliostili.moc"
