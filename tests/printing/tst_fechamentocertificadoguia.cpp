// Closing blocks of the sanitary certificate and transit guide forms, the
// several-consignees decision, line-break removal and the edible flag.
#include "printing/core/FechamentoCertificadoGuia.h"

#include <QtTest>

// Checks the closing block by comparing plain lists of grid writes, so no printer or window is
// needed. Most layout cases start from the sample record of Dados, change a few of its fields and
// pass it to EscritasFechamento; the result is then read whole through Texto or at one cell
// through Em. The places themselves are checked apart from the data, through LugaresFechamento and
// a table of rows and columns. The clock is shared state: init fixes it before a test and cleanup
// replaces it afterwards. The metatype declarations let the enums travel in QVariant, which the
// data-driven slots need for their layout column.
Q_DECLARE_METATYPE(LayoutFechamento)
Q_DECLARE_METATYPE(ItemFechamento)

namespace {

// Flattens the writes into "line/column font text" strings and keeps their order, so comparing two
// lists also checks the order of writing. Any font other than Normal is shown as comp17.
QStringList Texto(const QList<EscritaFechamento> &escritas)
{
    QStringList r;
    for (const EscritaFechamento &e : escritas)
        r << QStringLiteral("%1/%2 %3 %4")
                 .arg(e.linha)
                 .arg(e.coluna)
                 .arg(e.fonte == FonteFechamento::Normal ? QStringLiteral("normal") : QStringLiteral("comp17"), e.texto);
    return r;
}

// Sample record shared by the layout tests. Its values are picked so that a wrong source shows in
// the output: the issue date differs from the fixed clock, and the long names exceed the 35
// characters some cells take.
DadosFechamento Dados()
{
    DadosFechamento d;
    d.notas = QStringLiteral("1001/1002");
    d.pontoEmbarque = QStringLiteral("PATIO");
    d.remetente = QStringLiteral("REMETENTE LTDA");
    // 47 characters long, so the 35-character cut of the first Cassilandia set ends in the middle
    // of a word, at "OEST".
    d.embarcador = QStringLiteral("EMBARCADOR DE CARNES DO CENTRO OESTE BRASILEIRO");
    d.estabelecimentoOrigem = QStringLiteral("FRIGORIFICO");
    d.destino = QStringLiteral("SAO PAULO");
    d.cidade = QStringLiteral("CAMPO GRANDE - MS");
    // 9 March, against the clock's 17 December: the day and month in a result tell which of the
    // two dates the layout used.
    d.dataEmissao = QDate(2026, 3, 9);
    // Four decimals on purpose: the certificate prints 98.765,432, rounded to three and padded on
    // the left to 15 characters.
    d.totalPeso = 98765.4321;
    d.totalQuantidade = 12;
    d.consignatarioIni = QStringLiteral("CLIENTE A");
    d.serie = QStringLiteral("B");
    d.grau1 = QStringLiteral("0");
    d.grau2 = QStringLiteral("4");
    d.meioTransporte = QStringLiteral("CAMINHAO");
    d.numeroLacre = QStringLiteral("L-77");
    d.sif = QStringLiteral("4963");
    d.horaLacre = QTime(14, 5, 9);
    d.vias = 3;
    d.cidadeEmpresa = QStringLiteral("DOURADOS - MS");
    d.nomeEmpresa = QStringLiteral("FRIGORIFICO MERVIX INDUSTRIA E COMERCIO DE CARNES S.A.");
    // METODO_C selects the first set of places in the layouts that have two; the lugares test
    // switches to METODO_A to reach the second.
    d.calculoFaturamento = QStringLiteral("METODO_C");
    return d;
}

// Finds what remains visible at a cell, or null when nothing was written there. The pointer leads
// into the list passed in, so it is valid only while that list lives; a temporary list is fine
// within one full expression.
const EscritaFechamento *Em(const QList<EscritaFechamento> &escritas, int linha, int coluna)
{
    const EscritaFechamento *achada = nullptr;
    for (const EscritaFechamento &e : escritas)
        if (e.linha == linha && e.coluna == coluna)
            achada = &e;  // the grid keeps the later text
    return achada;
}

}  // namespace

class TstFechamentoCertificadoGuia : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so every row
    // sees the same date. It yields "17", "Dezembro" and "2026" in the expected texts.
    void init()
    {
        DefineRelogioFechamento([] { return QDate(2026, 12, 17); });
    }
    void cleanup()
    {
        DefineRelogioFechamento(nullptr);
    }

    // Every layout's places, set by set, against the forms' table: a row per
    // item (in the order of ItemFechamento), a column per set (C1 C2 K M1 M2
    // MC1 MC2 CV), "-" where the item is not written.
    void lugaresDeCadaConjunto()
    {
        // The rows are found by position, so a new ItemFechamento value needs its row at the same
        // index. Two items may share a cell: in MC2 both the weight and the quantity rows say
        // 24/92, and the later write wins there.
        const char *tabela = R"(
            23/24  23/32  38/25  23/25  23/32  24/25  24/25  24/25
            23/44  23/60  38/83  23/55  23/60  24/55  24/28  24/55
            23/66  23/76  -      23/71  23/76  24/71  24/92  24/71
            23/87  23/97  -      23/92  23/97  24/92  24/92  24/89
            23/103 23/113 38/135 23/107 23/113 24/107 24/107 24/107
            26/31  -      41/34  24/31  -      26/26  -      27/28
            26/95  -      41/101 24/95  -      26/87  -      27/88
            28/97  -      43/100 26/97  -      28/87  -      29/90
            -      -      43/41  26/41  -      28/27  -      29/36
            26/37  26/37  -      26/37  26/37  28/37  28/37  29/37
            26/103 26/103 -      26/103 26/103 -      -      29/103
            27/25  27/33  -      25/28  27/33  27/26  27/26  28/26
            27/89  27/103 42/103 25/98  27/103 27/90  27/90  28/90
            27/99  26/95  42/103 25/98  27/103 27/87  27/87  28/90
            28/47  28/47  43/41  28/47  28/47  -      -      29/47
            28/103 28/103 43/41  28/103 28/103 28/103 28/103 29/103
            29/28  29/35  44/33  27/30  28/35  29/26  29/26  30/27
            29/39  29/39  44/33  29/39  29/39  29/26  29/26  30/39
            29/96  29/96  44/98  27/92  27/92  29/87  29/87  30/87
            29/92  29/96  44/98  27/92  29/96  29/87  29/87  30/87
            30/38  30/47  45/48  28/40  30/47  30/30  30/50  31/38
            30/89  30/100 46/30  28/96  30/100 30/87  30/87  31/89
            31/79  31/87  47/99  29/80  31/87  31/56  31/60  32/78
            -      -      51/68  32/25  -      34/23  -      35/28
            34/87  34/94  51/114 32/77  34/94  34/70  34/75  35/73
            34/97  34/106 51/125 32/95  34/106 34/93  34/95  35/96
            34/122 34/135 51/151 32/126 34/135 34/117 34/120 35/121)";
        using L = LayoutFechamento;
        // Same order as the table's columns, since the loop below uses one index for both. The
        // flag asks for the METODO_C set; the K and CV layouts have a single set, so they appear
        // once.
        const std::pair<L, bool> conjuntos[] = {{L::CertificadoSanitario, true},  {L::CertificadoSanitario, false},
                                                {L::GuiaTransitoKepLunde, true},  {L::GuiaTransitoMervix, true},
                                                {L::GuiaTransitoMervix, false},   {L::GuiaTransitoMervixCassilandia, true},
                                                {L::GuiaTransitoMervixCassilandia, false}, {L::GuiaTransitoCalventra, true}};
        // trimmed() drops the line break right after the opening of the raw string, which would
        // otherwise become an empty first row and shift every item by one.
        const QStringList linhas = QString::fromLatin1(tabela).trimmed().split(QLatin1Char('\n'));
        // Ties the table to the enum, with Ano as its last value: a row missing or added here
        // stops the test before items are compared with the wrong rows.
        QCOMPARE(linhas.size(), int(ItemFechamento::Ano) + 1);
        // The certificate of this layout has no column of its own because its places must equal
        // those of the guide.
        QCOMPARE(LugaresFechamento(L::CertificadoSanitarioKepLunde, true), LugaresFechamento(L::GuiaTransitoKepLunde, true));
        for (int c = 0; c < 8; ++c) {
            const QList<LugarFechamento> &lugares = LugaresFechamento(conjuntos[c].first, conjuntos[c].second);
            for (int i = 0; i < linhas.size(); ++i) {
                // simplified() folds the aligning blanks into one, so that index c counts cells
                // and not gaps.
                const QString celula = linhas[i].simplified().split(QLatin1Char(' ')).value(c);
                // Gathers every place of the item instead of stopping at the first. An item listed
                // twice gives "23/24,23/24" and fails the comparison, and an item listed nowhere
                // gives an empty text, which is what "-" is turned into.
                QStringList achados;
                for (const LugarFechamento &l : lugares)
                    if (int(l.item) == i)
                        achados << QStringLiteral("%1/%2").arg(l.linha).arg(l.coluna);
                QCOMPARE(achados.join(QLatin1Char(',')), celula == QLatin1String("-") ? QString() : celula);
            }
            // Only with IMPRIME_DADOS_CERTIFICADO 1 (=1) or only without it.
            for (const LugarFechamento &l : lugares) {
                using I = ItemFechamento;
                // Sempre unless the item is named below. Column 2 is K, where the origin shares
                // cell 43/41 with items written only with the certificate data; the origin must
                // then be limited to the opposite case, or both would land on the same cell.
                CondicaoDados esperada = CondicaoDados::Sempre;
                if (l.item == I::CidadeEmpresa || l.item == I::NomeEmpresa || l.item == I::TextoSIF
                    || l.item == I::NomeEmpresaNovamente || l.item == I::TransporteComDados)
                    esperada = CondicaoDados::ComDados;
                else if (l.item == I::Transporte || (l.item == I::Origem && c == 2))
                    esperada = CondicaoDados::SemDados;
                QCOMPARE(int(l.condicao), int(esperada));
            }
        }
    }

    // Compares the complete output of one set. The set has 25 places and 22 are written: the
    // transport without data (29/28) gives way to the one with data (29/39), and the two DIVERSOS
    // places (27/89 and 29/96) stay empty because imprimeDiversos is not set.
    void certificadoMetodoCComDados()
    {
        DadosFechamento d = Dados();
        d.imprimeDadosCertificado = 1;
        const QStringList esperado = {
            QStringLiteral("23/24 comp17 1001/1002"),
            QStringLiteral("23/44 comp17 B"),
            QStringLiteral("23/66 comp17      98.765,432"),
            QStringLiteral("23/87 comp17      12,00"),
            QStringLiteral("23/103 comp17 0 4"),
            QStringLiteral("26/31 comp17 PATIO"),
            QStringLiteral("26/95 comp17 REMETENTE LTDA"),
            QStringLiteral("28/97 comp17 EMBARCADOR DE CARNES DO CENTRO OESTE BRASILEIRO"),
            QStringLiteral("26/37 comp17 DOURADOS - MS"),
            QStringLiteral("26/103 comp17 FRIGORIFICO MERVIX INDUSTRIA E COMERCIO DE CARNES S.A."),
            QStringLiteral("27/25 comp17 MERVIX"),
            QStringLiteral("27/99 comp17 CLIENTE A"),
            QStringLiteral("28/47 comp17 S.I.F. 4963"),
            QStringLiteral("28/103 comp17 FRIGORIFICO MERVIX INDUSTRIA E COMERCIO DE CARNES S.A."),
            QStringLiteral("29/39 comp17 Rodoviário - CAMINHAO"),
            QStringLiteral("29/92 comp17 SAO PAULO"),
            QStringLiteral("30/38 comp17 14:05:09"),
            QStringLiteral("30/89 comp17 L-77"),
            QStringLiteral("31/79 comp17 03"),
            QStringLiteral("34/87 normal 17"),
            QStringLiteral("34/97 normal Dezembro"),
            QStringLiteral("34/122 normal 2026"),
        };
        QCOMPARE(Texto(EscritasFechamento(LayoutFechamento::CertificadoSanitario, d)), esperado);
    }

    // Spot places of every layout and set: -1 is "not written".
    void lugares_data()
    {
        // The rows below stream their values in this order, and lugares fetches them by these
        // names and exact types; a mismatch shows up only at run time. A string literal is stored
        // as QString.
        QTest::addColumn<LayoutFechamento>("layout");
        QTest::addColumn<bool>("metodoC");
        QTest::addColumn<int>("dados");
        QTest::addColumn<bool>("diversos");
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");  // empty: nothing there
        QTest::addColumn<bool>("normal");
        using L = LayoutFechamento;
        QTest::newRow("C2 notas") << L::CertificadoSanitario << false << 0 << false << 23 << 32 << "1001/1002" << false;
        QTest::newRow("C2 sem ponto") << L::CertificadoSanitario << false << 0 << false << 26 << 31 << "" << false;
        // Cell 26/95 holds the sender in the first set and the consignee in the second, so the
        // same coordinates check that the right set was chosen.
        QTest::newRow("C2 consig") << L::CertificadoSanitario << false << 0 << false << 26 << 95 << "CLIENTE A" << false;
        QTest::newRow("C2 diversos") << L::CertificadoSanitario << false << 0 << true << 27 << 103 << "DIVERSOS" << false;
        // DIVERSOS has its own place, 29/96, beside the destination's 29/92. The next row checks
        // the other half, that the real destination is then left out.
        QTest::newRow("C1 diversos destino") << L::CertificadoSanitario << true << 0 << true << 29 << 96 << "DIVERSOS" << false;
        QTest::newRow("C1 sem destino valor") << L::CertificadoSanitario << true << 0 << true << 29 << 92 << "" << false;
        QTest::newRow("C1 transporte") << L::CertificadoSanitario << true << 0 << false << 29 << 28 << "CAMINHAO" << false;
        QTest::newRow("C1 sem sif") << L::CertificadoSanitario << true << 0 << false << 28 << 47 << "" << false;
        QTest::newRow("K origem") << L::GuiaTransitoKepLunde << true << 0 << false << 43 << 41 << "FRIGORIFICO- S.I.F 4963" << false;
        QTest::newRow("K dados nome") << L::CertificadoSanitarioKepLunde << false << 1 << false << 43 << 41
                                      << "FRIGORIFICO MERVIX INDUSTRIA E COMERCIO DE CARNES S.A." << false;
        // 23/66 is the weight's place in the first certificate set; the K column has no weight at
        // all.
        QTest::newRow("K sem peso") << L::GuiaTransitoKepLunde << true << 0 << false << 23 << 66 << "" << false;
        QTest::newRow("K local") << L::GuiaTransitoKepLunde << true << 0 << false << 51 << 68
                                 << "       CAMPO GRANDE - MS," << true;
        QTest::newRow("K transporte dados") << L::GuiaTransitoKepLunde << true << 1 << false << 44 << 33
                                            << "Rodoviário - CAMINHAO" << false;
        QTest::newRow("M1 planta") << L::GuiaTransitoMervix << true << 0 << false << 25 << 28 << "MERVIX" << false;
        QTest::newRow("M1 consig") << L::GuiaTransitoMervix << true << 0 << true << 25 << 98 << "DIVERSOS" << false;
        QTest::newRow("M2 transporte") << L::GuiaTransitoMervix << false << 0 << false << 28 << 35 << "CAMINHAO" << false;
        QTest::newRow("M2 sif") << L::GuiaTransitoMervix << false << 1 << false << 28 << 47 << "S.I.F. 4963" << false;
        QTest::newRow("MC1 embarcador 35") << L::GuiaTransitoMervixCassilandia << true << 0 << false << 28 << 87
                                           << "EMBARCADOR DE CARNES DO CENTRO OEST" << false;
        QTest::newRow("MC1 nome 35") << L::GuiaTransitoMervixCassilandia << true << 1 << false << 28 << 103
                                     << "FRIGORIFICO MERVIX INDUSTRIA E COME" << false;
        // The two Cassilandia sets differ in the year's form as well as its place: two digits at
        // 34/117 here, four digits at 34/120 in the next row.
        QTest::newRow("MC1 ano YY") << L::GuiaTransitoMervixCassilandia << true << 0 << false << 34 << 117 << "26" << true;
        QTest::newRow("MC2 ano") << L::GuiaTransitoMervixCassilandia << false << 0 << false << 34 << 120 << "2026" << true;
        // Weight and quantity are both written to 24/92 in this set. Em returns the later one, so
        // this also requires the quantity to be written after the weight.
        QTest::newRow("MC2 quantidade sobre peso") << L::GuiaTransitoMervixCassilandia << false << 0 << false << 24 << 92
                                                   << "     12,00" << false;
        // This layout prints 5184 although the record's sif is 4963, so the number does not come
        // from the record. The "CV sif" row checks the same for the other cell.
        QTest::newRow("CV planta") << L::GuiaTransitoCalventra << true << 0 << false << 28 << 26
                                   << "CALVENTRA - S.I.F.: 5184" << false;
        QTest::newRow("CV sif") << L::GuiaTransitoCalventra << false << 1 << false << 29 << 47 << "S.I.F. 5184" << false;
        // Day and month come from dataEmissao here, 9 March, where the certificate takes 17
        // December from the clock.
        QTest::newRow("CV dia da nota") << L::GuiaTransitoCalventra << false << 0 << false << 35 << 73 << "09" << true;
        QTest::newRow("CV mes da nota") << L::GuiaTransitoCalventra << false << 0 << false << 35 << 96 << "Março" << true;
    }
    // Runs one row of the table above: sets the method and the two switches on the sample record,
    // then looks at a single cell.
    void lugares()
    {
        QFETCH(LayoutFechamento, layout);
        QFETCH(bool, metodoC);
        QFETCH(int, dados);
        QFETCH(bool, diversos);
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(bool, normal);
        DadosFechamento d = Dados();
        d.calculoFaturamento = metodoC ? QStringLiteral("METODO_C") : QStringLiteral("METODO_A");
        d.imprimeDadosCertificado = dados;
        d.imprimeDiversos = diversos;
        const QList<EscritaFechamento> escritas = EscritasFechamento(layout, d);
        const EscritaFechamento *e = Em(escritas, linha, coluna);
        // An empty expected text stands for "no write at this cell", not for a write of an empty
        // text. The return is needed, as the checks below dereference the pointer.
        if (texto.isEmpty()) {
            QVERIFY(!e);
            return;
        }
        QVERIFY(e);
        QCOMPARE(e->texto, texto);
        QCOMPARE(e->fonte, normal ? FonteFechamento::Normal : FonteFechamento::Comp17);
    }

    // An origin given by hand replaces the layout's own text at 29/36.
    void calventraOrigemInformada()
    {
        DadosFechamento d = Dados();
        d.estabelecimentoOrigemInformado = QStringLiteral("ENTREPOSTO 2");
        QCOMPARE(Em(EscritasFechamento(LayoutFechamento::GuiaTransitoCalventra, d), 29, 36)->texto,
                 QStringLiteral("ENTREPOSTO 2"));
        // colunaOrigem is an offset to the right of the normal column: 36 + 5 = 41.
        d.colunaOrigem = 5;
        QVERIFY(Em(EscritasFechamento(LayoutFechamento::GuiaTransitoCalventra, d), 29, 41));
    }

    // Layouts with one set report so and the two K forms write the same texts. The sizes follow
    // from the 27 rows of the table above: column C1 has two dashes, leaving 25, and column C2 has
    // five, leaving 22.
    void conjuntosDosLayouts()
    {
        for (auto layout : {LayoutFechamento::CertificadoSanitarioKepLunde, LayoutFechamento::GuiaTransitoKepLunde,
                            LayoutFechamento::GuiaTransitoCalventra})
            QVERIFY(!LayoutTemDoisConjuntos(layout));
        QCOMPARE(Texto(EscritasFechamento(LayoutFechamento::CertificadoSanitarioKepLunde, Dados())),
                 Texto(EscritasFechamento(LayoutFechamento::GuiaTransitoKepLunde, Dados())));
        QCOMPARE(LugaresFechamento(LayoutFechamento::CertificadoSanitario, true).size(), 25);
        QCOMPARE(LugaresFechamento(LayoutFechamento::CertificadoSanitario, false).size(), 22);
    }

    // The flag needs both the consignee and the destination to differ from the first ones; one
    // difference is not enough. The last row shows that the comparison respects case.
    void verificaDiversos_data()
    {
        QTest::addColumn<QString>("consignatario");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("diversos");
        QTest::newRow("iguais") << "CLIENTE A" << "SAO PAULO" << false;
        QTest::newRow("so consignatario") << "CLIENTE B" << "SAO PAULO" << false;
        QTest::newRow("so destino") << "CLIENTE A" << "RIO" << false;
        QTest::newRow("ambos") << "CLIENTE B" << "RIO" << true;
        QTest::newRow("maiusculas") << "cliente a" << "sao paulo" << true;
    }
    void verificaDiversos()
    {
        QFETCH(QString, consignatario);
        QFETCH(QString, destino);
        QFETCH(bool, diversos);
        EstadoDiversos e;
        e.consignatarioIni = QStringLiteral("CLIENTE A");
        e.destinoIni = QStringLiteral("SAO PAULO");
        VerificaDiversos(e, consignatario, destino);
        QCOMPARE(e.imprimeDiversos, diversos);
        QVERIFY(e.checouDiversos);
        // Decided once a window: later rows only refresh the last values.
        VerificaDiversos(e, diversos ? e.consignatarioIni : QStringLiteral("X"), diversos ? e.destinoIni : QStringLiteral("Y"));
        // The second call feeds the opposite case: equal values after a true, two different values
        // after a false. A decision taken again would flip the flag, so an unchanged flag proves
        // that the first answer was kept.
        QCOMPARE(e.imprimeDiversos, diversos);
        QCOMPARE(e.consignatarioFim, diversos ? e.consignatarioIni : QStringLiteral("X"));
    }

    // Line breaks inside the text become blanks, one for each character, so CR LF gives two.
    // Breaks at the end stay: "abc\r\n" has a trimmed length of 3, and positions 3 and 4 are not
    // reached.
    void removeChar_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("lf dentro, cr no fim") << QStringLiteral("x\ny\r") << QStringLiteral("x y\r");
        QTest::newRow("cr lf dentro") << QStringLiteral("ab\r\ncd") << QStringLiteral("ab  cd");
        QTest::newRow("cr lf no fim") << QStringLiteral("abc\r\n") << QStringLiteral("abc\r\n");
        QTest::newRow("vazia") << QString() << QString();
        // The trimmed length counts from the line's start: leading blanks push
        // a break near the end out of reach.
        QTest::newRow("espacos antes, quebra ao alcance") << QStringLiteral("  a\nbcd") << QStringLiteral("  a bcd");
        // The trimmed text "a\nb" has length 3 and the break stands at position 3, just out of
        // reach. In the row before, the trimmed length is 5, so the same position is covered.
        QTest::newRow("espacos antes, quebra fora") << QStringLiteral("  a\nb") << QStringLiteral("  a\nb");
    }
    void removeChar()
    {
        QFETCH(QString, linha);
        QFETCH(QString, esperado);
        QCOMPARE(RemoveChar(linha), esperado);
    }

    // -1 tells "no products" apart from 0, "none marked". In a mixed list the 1 wins in either
    // position, so the result does not hang on the order of the products.
    void comestivel_data()
    {
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<int>("esperado");
        QTest::newRow("sem produtos") << QList<int>{} << -1;
        QTest::newRow("sem marca") << QList<int>{0} << 0;
        QTest::newRow("comestivel") << QList<int>{1} << 1;
        QTest::newRow("misto, nao comestivel primeiro") << QList<int>{0, 1} << 1;
        QTest::newRow("misto, comestivel primeiro") << QList<int>{1, 0} << 1;
    }
    void comestivel()
    {
        QFETCH(QList<int>, flags);
        QFETCH(int, esperado);
        QCOMPARE(EscolheComestivel(flags), esperado);
    }
};

// Runs with a QCoreApplication, as nothing here needs a window or a display. The moc include must
// follow because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstFechamentoCertificadoGuia)
#include "tst_fechamentocertificadoguia.moc"
