#include "support/DocumentiDiProva.h"

#include "core/Funzioni.h"
#include "reports/CollegamentiStampe.h"
#include "ui/Word.h"

#include <QDir>

DocumentiDiProva::DocumentiDiProva()
{
    CaricaModelliStampe();
    Funzioni().strSimboloEuro = QStringLiteral("€");
    Funzioni().strPercorsoModelli = modelli();
    QDir().mkpath(modelli());
    ImpostaCartellaDocumenti(documenti());
    ImpostaVerificaApplicazioneDocumenti([] { return InfoWord{true, QStringLiteral("prova.desktop")}; });
    ImpostaApriDocumento([](const QString &) { return true; });
}

DocumentiDiProva::~DocumentiDiProva()
{
    ImpostaCartellaDocumenti({});
    ImpostaVerificaApplicazioneDocumenti({});
    ImpostaApriDocumento({});
    ChiudiWord();
}

QStringList DocumentiDiProva::scritti() const
{
    QStringList out;
    const QDir d(documenti());
    for (const QString &f : d.entryList({QStringLiteral("*.docx")}))
        out << d.filePath(f);
    return out;
}
