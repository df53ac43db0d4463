#include "support/MovimentiDiProva.h"

namespace {
MovimentoContabile movimento(int numero, QDate precedente, QDate data, double importo, const QString &causale)
{
    MovimentoContabile m;
    m.intNumero = numero;
    m.dDataPrecedente = precedente;
    m.dData = data;
    m.intGiorni = int(precedente.daysTo(data));
    m.dblImporto = importo;
    m.strCausale = causale;
    m.strValuta = QStringLiteral("€");
    m.bIndiceCorretto = true;
    m.dblTasso = 2.5;
    m.dblCoefficiente = 1;
    m.strMeseIndiceInizio = QStringLiteral("giu");
    m.strAnnoIndiceInizio = QStringLiteral("2010");
    m.dblIndiceInizio = 138.9;
    m.strMeseIndiceFine = QStringLiteral("dic");
    m.strAnnoIndiceFine = QStringLiteral("2010");
    m.dblIndiceFine = 139.9;
    return m;
}
} // namespace

ElencoMovimenti MovimentiDiProva()
{
    ElencoMovimenti e;
    const QDate sinistro(2010, 6, 15);
    MovimentoContabile m1 = movimento(1, sinistro, sinistro, 10000, QStringLiteral("Totale dei danni calcolati alla data del sinistro"));
    m1.dblResiduoComplessivo = m1.dblCapitaleResiduo = 10000;
    e.Aggiungi(m1);

    MovimentoContabile m2 = movimento(2, sinistro, QDate(2010, 7, 1), 3872540, QStringLiteral("Spese mediche"));
    m2.strValuta = QStringLiteral("L");
    m2.dblSommaDovuta = m2.dblCapitale = 10000;
    m2.dblPercentualeRivalutazione = 0;
    m2.dblRivalutazione = 0;
    m2.dblInteressiPeriodo = 10.96;
    m2.dblResiduoComplessivo = 12010.96;
    m2.dblCapitaleResiduo = 12000;
    m2.dblAccessoriResidui = m2.dblInteressiResidui = 10.96;
    e.Aggiungi(m2);

    MovimentoContabile m3 = movimento(3, QDate(2010, 7, 1), QDate(2010, 12, 31), 0, QStringLiteral("Fine anno"));
    m3.dblSommaDovuta = 12010.96;
    m3.dblCapitale = 12000;
    m3.dblAccessori = m3.dblInteressi = 10.96;
    m3.dblPercentualeRivalutazione = 0.7199;
    m3.dblRivalutazione = 86.39;
    m3.dblInteressiPeriodo = 151.23;
    m3.dblResiduoComplessivo = 12248.58;
    m3.dblCapitaleResiduo = 12086.39;
    m3.dblAccessoriResidui = 162.19;
    m3.dblInteressiResidui = 162.19;
    e.Aggiungi(m3);

    MovimentoContabile m4 = movimento(4, QDate(2010, 12, 31), QDate(2010, 12, 31), -1500, QStringLiteral("Primo acconto"));
    m4.dblSommaDovuta = 12248.58;
    m4.dblCapitale = 12086.39;
    m4.dblAccessori = m4.dblInteressi = 162.19;
    m4.dblResiduoComplessivo = 10748.58;
    m4.dblCapitaleResiduo = 10748.58;
    e.Aggiungi(m4);

    MovimentoContabile m5 = movimento(5, QDate(2010, 12, 31), QDate(2020, 12, 31), 0,
                                      QStringLiteral("Liquidazione del danno alla data del 31-12-2020"));
    m5.dblSommaDovuta = 10748.58;
    m5.dblCapitale = 10748.58;
    m5.dblPercentualeRivalutazione = 12.3456;
    m5.dblRivalutazione = 1326.98;
    m5.dblInteressiPeriodo = 1718.03;
    m5.bIndiceCorretto = false;
    m5.strMeseIndiceFine = QStringLiteral("ott");
    m5.strAnnoIndiceFine = QStringLiteral("2020");
    m5.dblIndiceFine = 102.3;
    m5.dblCoefficiente = 1.0373;
    m5.dblResiduoComplessivo = 13793.59;
    m5.dblCapitaleResiduo = 12075.56;
    m5.dblAccessoriResidui = 1718.03;
    m5.dblInteressiResidui = 1718.03;
    e.Aggiungi(m5);
    return e;
}

void ConFrazioniOltreIlCentesimo(MovimentoContabile &m)
{
    m.dblSommaDovuta = 3529.664;
    m.dblCapitale = 3500.004;
    m.dblAccessori = 29.66;
    m.dblInteressi = 9.33;
    m.dblRivalutazione = 14.504;
    m.dblInteressiPeriodo = 2.714;
    m.dblImporto = 0;
    m.strValuta = QStringLiteral("€");
    m.dblResiduoComplessivo = 3546.882;
    m.dblCapitaleResiduo = 3500.004;
    m.dblAccessoriResidui = 46.878;
    m.dblInteressiResidui = 12.044;
}
