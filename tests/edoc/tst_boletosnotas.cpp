// Bank slips of sent invoices: the dispatch by remittance kind, the slip
// window's way with its hand-overs, the homologation walk, the
// registration way on the NF-e and load-list tabs with the bank numbers,
// and the columns of the slip record.
#include "BoletosNotasFixtura.h"

#include "edoc/core/BoletosEdoc.h"
#include "framework/core/U_RotinasTexto.h"

#include <QTest>

using namespace BoletosNotas;

// Qt Test runs each slot whose name has a _data partner once per row of that partner. Every test
// body builds its own Fixtura, seeds notes and SQL adjustments, opens the console and then
// compares what the recording doubles and the selection lists hold. The seeding has to come before
// f.abrir(), as all the tests do it.
class TestBoletosNotas : public QObject
{
    Q_OBJECT

private slots:
    void despacho_data()
    {
        // tipo is the account's remittance kind and linha an existing slip line. janela and plug
        // are the exact calls expected on the two doubles, so an empty list also proves that the
        // other way was not touched.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("janela");
        QTest::addColumn<QStringList>("plug");
        const QString enviar = QStringLiteral("GerenciarGeracaoBoleto(0,1,0) Empresa=1 Envia=1 Global=1");
        const QStringList plug{QStringLiteral("Incluir(1)"), QStringLiteral("Gerar(1,GESTAO_VENDAS,null,E-DOC)"),
                               QStringLiteral("Imprimir(1,Print,,0)")};
        QTest::newRow("SM") << "SM" << "" << QStringList{enviar} << QStringList{};
        QTest::newRow("vazio conta como SM") << "" << "" << QStringList{enviar} << QStringList{};
        // With a slip line already stored, the first argument of the window's call turns from 0 to
        // 1 while the others stay as they were.
        QTest::newRow("SM com linha digitável reenvia")
            << "SM" << "34191.09008" << QStringList{QStringLiteral("GerenciarGeracaoBoleto(1,1,0) Empresa=1 Envia=1 Global=1")}
            << QStringList{};
        QTest::newRow("PM") << "PM" << "" << QStringList{} << plug;
        QTest::newRow("PA") << "PA" << "" << QStringList{} << plug;
        // A kind outside SM, PM and PA is ignored: neither the window nor the plug gets a call,
        // unlike an empty kind, which goes the SM way.
        QTest::newRow("outro tipo") << "CN" << "" << QStringList{} << QStringList{};
    }
    void despacho()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, linha);
        QFETCH(QStringList, janela);
        QFETCH(QStringList, plug);
        Fixtura f;
        f.nota(101);
        // nullif turns the empty string into a database null, so the row with the empty kind
        // exercises a null column and not a blank one.
        f.db->exec(QStringLiteral("update kaldo_fin.conta_corrente set tipo_remessa = nullif('%1', '')"
                                  " where sequencial_conta_corrente = 500").arg(tipo));
        if (!linha.isEmpty())
            f.db->exec(QStringLiteral("insert into kaldo_nfe_pkg_nota_fiscal.linha_digitavel values (101, '%1')").arg(linha));
        TF_eDoc &c = f.abrir();
        f.notaCorrente(101);
        auto sel = f.selecao({101});
        c.gerenciarBoletosNotas(*sel);
        QCOMPARE(f.janela.chamadas, janela);
        // One window is created per expected call. For PM, PA and CN that means no window at all,
        // not merely an idle one.
        QCOMPARE(f.janelasCriadas, janela.size());
        QCOMPARE(f.plug.r.chamadas, plug);
        QCOMPARE(F_eDocImpressaoBoleto, nullptr);
    }

    void caminhoJanela_data()
    {
        // An int, since there are three outcomes to tell apart and a bool holds two.
        QTest::addColumn<int>("resposta");  // 1 true, 0 false, -1 raises
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QColor>("corLinha");
        QTest::newRow("gerados") << 1 << "Geração dos Boletos Concluída..." << Verde;
        QTest::newRow("falha") << 0 << "Falha no Envio dos Boletos!" << Vermelho;
        QTest::newRow("exceção") << -1 << "Falha da janela de boletos" << Vermelho;
    }
    void caminhoJanela()
    {
        QFETCH(int, resposta);
        QFETCH(QString, linha);
        QFETCH(QColor, corLinha);
        Fixtura f;
        // An emptied answer makes the window double raise. The row expects the exception's text in
        // red in the log, just where the other rows have their closing line.
        if (resposta < 0)
            f.respostaJanela.reset();
        else
            f.respostaJanela = resposta == 1;
        // The notes differ on purpose: 101 belongs to company 2, 102 is authorised but paid by
        // card, 103 has another status and 104 takes the defaults. Together they show which filter
        // drops which note.
        f.nota(101, QStringLiteral("A"), 10, 900, 1, 2);
        f.nota(102, QStringLiteral("A"), 20, 900, 1, 1);  // card sale: no slip
        f.nota(103, QStringLiteral("P"));
        f.nota(104, QStringLiteral("A"));
        TF_eDoc &c = f.abrir();
        f.notaCorrente(101);
        auto sel = f.selecao({101, 102, 103, 104});
        c.gerarBoletosNotas(*sel, false);
        // List 7 is filtered by status alone, so the card sale 102 stays and 103 goes. List 9
        // holds the outgoing notes (701 for 101, 704 for 104) and also leaves out the card sale's
        // 702.
        QCOMPARE(f.janela.chaves.value(QStringLiteral("7")), QStringLiteral("101,102,104"));
        QCOMPARE(f.janela.chaves.value(QStringLiteral("9")), QStringLiteral("701,704"));
        // The last note walked (newest first) is 701, of company 2.
        QCOMPARE(f.janela.chamadas, QStringList{QStringLiteral("GerenciarGeracaoBoleto(0,1,0) Empresa=2 Envia=1 Global=1")});
        const QStringList log = f.log();
        const int inicio = log.indexOf(QStringLiteral("Iniciando geração e envio dos Boletos..."));
        // Strictly greater than 0, because the next check reads the line before this one, which
        // must be blank.
        QVERIFY2(inicio > 0, qPrintable(log.join('\n')));
        QCOMPARE(log.at(inicio - 1), QString());
        // Expected in all three rows: what the window reports while working reaches the log before
        // its answer or its exception is dealt with.
        QCOMPARE(log.at(inicio + 1), QStringLiteral("janela: boletos gerados"));
        QCOMPARE(log.at(inicio + 2), linha);
        QCOMPARE(cor(*c.RichProgresso, linha), corLinha);
        // Both lists must be empty again after success, failure and exception alike, or the next
        // operation would start from this selection.
        QCOMPARE(chave(7), QString());
        QCOMPARE(chave(9), QString());
        QCOMPARE(F_eDocImpressaoBoleto, nullptr);
    }

    void semJanela_data()
    {
        // Three selections that end without slips. The first two have nothing to bill, and the
        // third has a billable note whose account fails the homologation check.
        QTest::addColumn<QList<int>>("notas");
        QTest::addColumn<bool>("homologada");
        QTest::newRow("só cartão") << QList<int>{102} << true;
        QTest::newRow("nenhuma autorizada") << QList<int>{103} << true;
        QTest::newRow("conta não homologada") << QList<int>{101} << false;
    }
    void semJanela()
    {
        QFETCH(QList<int>, notas);
        QFETCH(bool, homologada);
        Fixtura f;
        f.nota(101);
        f.nota(102, QStringLiteral("A"), 20);
        f.nota(103, QStringLiteral("P"));
        // The warning is modal, so its answer is queued before the call that shows it.
        if (!homologada) {
            f.db->exec(QStringLiteral("delete from kaldo_fin.homologacao_boleto"));
            f.dialogs.answerMessage();
        }
        TF_eDoc &c = f.abrir();
        f.notaCorrente(notas.first());
        auto sel = f.selecao(notas);
        c.gerarBoletosNotas(*sel, false);
        QCOMPARE(f.janela.chamadas, QStringList{});
        // The two kinds of ending differ here: with nothing to bill no window is created, while
        // the homologation refusal comes after the window exists but before it is asked to
        // generate anything.
        QCOMPARE(f.janelasCriadas, homologada ? 0 : 1);
        QVERIFY(!f.log().contains(QStringLiteral("Iniciando geração e envio dos Boletos...")));
        if (!homologada) {
            QCOMPARE(f.dialogs.shown().size(), 1);
            QVERIFY(f.dialogs.shown().first().text.contains(QStringLiteral("ATENÇÃO: Não está homologada")));
            QCOMPARE(chave(7), QString());
        }
    }

    void homologacao_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<int>("avisos");
        QTest::newRow("homologada") << "" << true << 0;
        // With the homologation rows deleted, the supplier code on the titles alone lets the group
        // through, without a warning.
        QTest::newRow("grupo Supplier Pay passa sem homologação")
            << "delete from kaldo_fin.homologacao_boleto;"
               " update kaldo_fin.titulo_receber set supplier_codigo_autorizacao = 'SP1'" << true << 0;
        // No titles means a false result, but a silent one: the caller gets no message from this
        // check.
        QTest::newRow("sem títulos") << "delete from kaldo_fin.relacionamento_titulo_receber" << false << 0;
        // Title 8012 moves to account 501, so the note's two titles fall into two groups and
        // neither is homologated. A single warning shows that the walk ends at the first failure;
        // going on would give two.
        QTest::newRow("para no primeiro grupo que falha")
            << "delete from kaldo_fin.homologacao_boleto;"
               " update kaldo_fin.titulo_receber set sequencial_conta_corrente = 501"
               " where sequencial_titulo_receber = 8012" << false << 1;
    }
    void homologacao()
    {
        QFETCH(QString, ajuste);
        QFETCH(bool, esperado);
        QFETCH(int, avisos);
        Fixtura f;
        f.nota(101, QStringLiteral("A"), 10, 900, 2);
        if (!ajuste.isEmpty())
            f.db->exec(ajuste);
        for (int i = 0; i < avisos; ++i)
            f.dialogs.answerMessage();
        TF_eDoc &c = f.abrir();
        // The method is called alone here, so the test itself puts note 101 into list 7, from
        // which the check takes its notes.
        EntregarSelecao(7, {101});
        QCOMPARE(c.verificarHomologacaoBoletos(), esperado);
        QCOMPARE(f.dialogs.shown().size(), avisos);
    }

    void registroAbaNFe()
    {
        Fixtura f;
        f.nota(101, QStringLiteral("A"), 10, 900, 2);
        // Note 104 is authorised too but is not the current one. Its titles must stay out of list
        // 10 below, since this tab registers the current note alone.
        f.nota(104, QStringLiteral("A"));
        f.db->exec(QStringLiteral("update kaldo_fin.conta_corrente set tipo_remessa = 'PA';"
                                  // The second title's own account carries its own slip note.
                                  "update kaldo_fin.titulo_receber set sequencial_conta_corrente = 501"
                                  " where sequencial_titulo_receber = 8012"));
        TF_eDoc &c = f.abrir();
        f.notaCorrente(101);
        c.gerenciarInclusaoPlugBoleto();
        QCOMPARE(f.plug.r.chaves.value(QStringLiteral("10")), QStringLiteral("8011,8012"));
        // Neither had a bank number: both got one, each from its own
        // account's counter (bank 1 numbers per account).
        QCOMPARE(f.plug.titulos, (QStringList{QStringLiteral("8011:1"), QStringLiteral("8012:1")}));
        // Incluir keeps its argument of 1, while Gerar and Imprimir go from 1 in the one-title
        // dispatch test to 2 with the two titles here.
        QCOMPARE(f.plug.r.chamadas, (QStringList{QStringLiteral("Incluir(1)"), QStringLiteral("Gerar(2,GESTAO_VENDAS,null,E-DOC)"),
                                                 QStringLiteral("Imprimir(2,Print,,0)")}));
        // Title 8011 falls back to the bank's slip note, while 8012 takes the one of its own
        // account 501.
        QCOMPARE(f.plug.notasBanco, (QStringList{QStringLiteral("Nota do banco"), QStringLiteral("Nota da conta")}));
        // A single wait of 150 covers both titles; it is not repeated per title.
        QCOMPARE(f.esperas, QList<int>{150});
        const QStringList log = f.log();
        QVERIFY2(log.contains(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...")), qPrintable(log.join('\n')));
        QVERIFY(log.contains(QStringLiteral("plugboleto: incluídos")));
        for (int k : {9, 10, 12, 13})
            QCOMPARE(chave(k), QString());
        // The registration must leave its queries closed, so that the next run reads the database
        // again.
        for (TQuery *q : {&c.Q_SolicitaPlugBoleto, &c.Q_ParametrosPlugBoleto, &c.Q_NotasPlugBoleto, &c.Q_NotaSaidaPlugBoleto,
                          &c.Q_Obs_Bancos})
            QVERIFY(!q->Active());
    }

    void registroAbaRomaneio()
    {
        Fixtura f;
        f.nota(105, QStringLiteral("A"), 10, 901);  // 901's master is 900
        f.nota(106, QStringLiteral("D"), 10, 902);  // not sent, not ticked: still covered
        f.nota(107, QStringLiteral("A"), 10, 903);  // load list not listed
        // All titles already carry number 41, so no number is generated and the expected titles
        // show it unchanged.
        f.db->exec(QStringLiteral("update kaldo_fin.titulo_receber set numero_titulo_banco = '41'"));
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
        f.romaneios({900, 902});
        c.gerenciarInclusaoPlugBoleto();
        // List 13 holds the listed load lists as they are, 900 and 902. Note 105 still comes in
        // because its load list 901 has 900 as master, and 107 stays out because 903 is not
        // listed.
        QCOMPARE(f.plug.r.chaves.value(QStringLiteral("13")), QStringLiteral("900,902"));
        QCOMPARE(f.plug.r.chaves.value(QStringLiteral("9")), QStringLiteral("705,706"));
        QCOMPARE(f.plug.titulos, (QStringList{QStringLiteral("8051:41"), QStringLiteral("8061:41")}));
        for (int k : {9, 10, 12, 13})
            QCOMPARE(chave(k), QString());
    }

    void nossoNumero_data()
    {
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QStringList>("titulos");
        // The first title decides for the whole note: as 8011 has number 77, nothing is generated
        // and 8012 goes out with an empty number.
        QTest::newRow("primeiro com número: nenhum gerado") << "77" << QStringList{"8011:77", "8012:"};
        // Both titles share one account here, so its counter runs on from 1 to 2.
        QTest::newRow("primeiro nulo: todos") << "" << QStringList{"8011:1", "8012:2"};
        // "." is kept by the bank numbering as the title's own number.
        QTest::newRow("primeiro ponto: todos") << "." << QStringList{"8011:.", "8012:1"};
    }
    void nossoNumero()
    {
        QFETCH(QString, primeiro);
        QFETCH(QStringList, titulos);
        Fixtura f;
        f.nota(101, QStringLiteral("A"), 10, 900, 2);
        f.db->exec(QStringLiteral("update kaldo_fin.titulo_receber set numero_titulo_banco = nullif('%1', '')"
                                  " where sequencial_titulo_receber = 8011").arg(primeiro));
        TF_eDoc &c = f.abrir();
        f.notaCorrente(101);
        c.gerenciarInclusaoPlugBoleto();
        QCOMPARE(f.plug.titulos, titulos);
    }

    // A failed number stops neither the other titles nor the registration. 8011 goes out empty and
    // 8012 receives 1, so the failure used up no number of the counter.
    void nossoNumeroFalha()
    {
        Fixtura f;
        f.nota(101, QStringLiteral("A"), 10, 900, 2);
        f.db->exec(QStringLiteral("update kaldo_fin.titulo_receber set codigo_banco = 99 where sequencial_titulo_receber = 8011"));
        TF_eDoc &c = f.abrir();
        f.notaCorrente(101);
        c.gerenciarInclusaoPlugBoleto();
        QCOMPARE(f.plug.titulos, (QStringList{QStringLiteral("8011:"), QStringLiteral("8012:1")}));
        const QString linha = QStringLiteral("Não foi possível gerar o nosso número do título 8011: ");
        QCOMPARE(cor(*c.RichProgresso, linha), Vermelho);
        QVERIFY(c.RichProgresso->toPlainText().contains(QStringLiteral("sem banco")));
    }

    // The method adjusts the SQL text of a query that stays with the window. A second call must
    // find the text already ordered and not append ORDER BY again, which would make the statement
    // invalid.
    void ordemUmaVez()
    {
        Fixtura f;
        f.nota(101);
        TF_eDoc &c = f.abrir();
        f.notaCorrente(101);
        QCOMPARE(c.tipoRemessaContaCorrente(), QStringLiteral("SM"));
        QCOMPARE(c.tipoRemessaContaCorrente(), QStringLiteral("SM"));
        QCOMPARE(c.Q_ParametrosPlugBoleto.SQL.Text().count(QStringLiteral("ORDER BY T.NOTA_SAIDA")), 1);
        QVERIFY(c.Q_ParametrosPlugBoleto.SQL.Text().contains(QStringLiteral("/*CRITERIO-00(I)*/")));
        QVERIFY(!c.Q_ParametrosPlugBoleto.SQL.Text().contains(QStringLiteral("/*CRITERIO-01(I)*/")));
    }

    // Each row adjusts the data, reads one column of title 8012 and gives the expected value as
    // text. opcao goes into the OPCAO_VALOR parameter.
    void colunasRegistro_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("número do título") << "" << 0 << "NUMERO_TITULO" << "T101-2";
        QTest::newRow("número P: pedido") << "update kaldo_fin.banco set numero_documento_boleto = 'P'" << 0
                                          << "NUMERO_TITULO" << "5101";
        QTest::newRow("número N: nota") << "update kaldo_fin.banco set numero_documento_boleto = 'N'" << 0
                                        << "NUMERO_TITULO" << "9101";
        QTest::newRow("vencimento atual") << "" << 0 << "DATA_VENCIMENTO" << "2027-01-07";
        // Option 2 yields the DATA_BASE parameter, 2026-12-20, in place of the title's own current
        // due date, 2027-01-07.
        QTest::newRow("vencimento opção 2") << "" << 2 << "DATA_VENCIMENTO" << "2026-12-20";
        QTest::newRow("vencimento original O")
            << "update kaldo_fin.titulo_receber set id_especie_cobranca = 11" << 0 << "DATA_VENCIMENTO" << "2027-01-01";
        QTest::newRow("multa") << "" << 0 << "VALOR_MULTA" << "4.01";
        // The title number X has no suffix to take the instalment from, yet the second title still
        // yields 002. Bank 756 gets 001 for the same title.
        QTest::newRow("parcela") << "update kaldo_fin.titulo_receber set numero_titulo = 'X'" << 0 << "PARCELA" << "002";
        QTest::newRow("parcela banco 756")
            << "update kaldo_fin.titulo_receber set numero_titulo = 'X', codigo_banco = 756" << 0 << "PARCELA" << "001";
        // The amounts are text, one with a leading space and a decimal point, the other with a
        // decimal comma, so the column has to cope with both. Instruction 1 subtracts and
        // instruction 2 adds: -1.5 + 10.25 = 8.75.
        const char *instrucoes =
            "insert into kaldo_fin.instrucao_cobranca values (1, 'Abat', 'A', 'N', 'S'), (2, 'Acr', 'A', 'N', null);"
            "insert into kaldo_fin.instrucao_titulo values (1, 8012, 1, ' 1.5'), (2, 8012, 2, '10,25');";
        QTest::newRow("abatimento") << instrucoes << 0 << "DESCONTO_ABATIMENTO" << "8.75";
        // The bank row for instruction 2 takes its 10.25 out of the sum and leaves -1.5. The
        // QString is needed because two C strings cannot be joined with a plus sign.
        QTest::newRow("abatimento NAO_ENVIAR")
            << QString::fromUtf8(instrucoes) + "insert into kaldo_fin.instrucao_banco values (2, 1, 1);" << 0
            << "DESCONTO_ABATIMENTO" << "-1.5";
        QTest::newRow("cnpj") << "" << 0 << "CNPJ_CLIENTE" << "11222333000181";
        QTest::newRow("endereço principal") << "" << 0 << "ENDERECO" << "Rua Principal 5";
        QTest::newRow("endereço de cobrança")
            << "update kaldo_fin.cliente set endereco_cobranca = 'Av Cobrança', numero_cobranca = '77',"
               " cep_cobranca = '14000-000'" << 0 << "ENDERECO" << "Av Cobrança 77";
        QTest::newRow("cep de cobrança")
            << "update kaldo_fin.cliente set endereco_cobranca = 'Av Cobrança', numero_cobranca = '77',"
               " cep_cobranca = '14000-000'" << 0 << "CEP" << "14000000";
        QTest::newRow("mora da espécie") << "" << 0 << "MORA" << "0.03";
        // The client's own 6 percent takes precedence over the rate of the charge kind and doubles
        // the daily interest from 0.03 to 0.06.
        QTest::newRow("mora do cliente")
            << "update kaldo_fin.cliente set utiliza_mora_diaria = 1, percentual_mora_diaria = 6" << 0 << "MORA" << "0.06";
        // Day of the year in three digits, then the last digit of the year: 2027-01-07 is day 007
        // of a year ending in 7, hence 0077.
        QTest::newRow("vencimento juliano") << "" << 0 << "VENCIMENTO_JULIANO" << "0077";
        QTest::newRow("não emite") << "" << 0 << "NAO_EMITE_BOLETO_FATURAMENTO" << "0";
        QTest::newRow("identificador") << "" << 0 << "TIPO_IDENTIFICADOR_BOLETO" << "4";
        QTest::newRow("registrada") << "" << 0 << "COBRANCA_REGISTRADA" << "1";
        QTest::newRow("responsabilidade") << "" << 0 << "BOLETO_RESPONSABILIDADE" << "B";
        QTest::newRow("cip") << "" << 0 << "CIP" << "000";
        QTest::newRow("impressão") << "" << 0 << "TIPO_IMPRESSAO_PLUGBOLETO" << "3";
        QTest::newRow("país") << "" << 0 << "SacadoEnderecoPais" << "Brasil";
    }
    void colunasRegistro()
    {
        QFETCH(QString, ajuste);
        QFETCH(int, opcao);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        Fixtura f;
        f.nota(101, QStringLiteral("A"), 10, 900, 2);
        if (!ajuste.isEmpty())
            f.db->exec(ajuste);
        // Only the second title goes into list 10, so exactly one record must come back although
        // the note has two.
        EntregarSelecao(10, {8012});
        TQuery q;
        q.SQL.SetText(BoletosEdocSql::ParametrosPlugBoleto());
        AlternaBlocosSQL(q, {BoletosEdocSql::CriterioNotas}, false);
        q.SQL.SetText(q.SQL.Text() + BoletosEdocSql::OrdemParametros);
        q.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(opcao);
        q.ParamByName(QStringLiteral("DATA_BASE")).SetAsDate(QDate(2026, 12, 20));
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        const TField &campo = q.FieldByName(coluna);
        // These columns are compared as numbers, because their text form may differ in trailing
        // zeros. QCOMPARE allows a tiny relative difference between doubles, but an expected 0
        // matches nothing except 0.
        const QStringList numericas{"VALOR_MULTA", "DESCONTO_ABATIMENTO", "MORA", "NAO_EMITE_BOLETO_FATURAMENTO",
                                    "TIPO_IDENTIFICADOR_BOLETO", "COBRANCA_REGISTRADA", "TIPO_IMPRESSAO_PLUGBOLETO"};
        if (coluna == QLatin1String("DATA_VENCIMENTO"))
            QCOMPARE(campo.AsDateTime().date().toString(Qt::ISODate), esperado);
        else if (numericas.contains(coluna))
            QCOMPARE(campo.AsFloat(), esperado.toDouble());
        else
            QCOMPARE(campo.AsString(), esperado);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its generated moc code has to be included at the
// end, after the class.
QTEST_MAIN(TestBoletosNotas)
#include "tst_boletosnotas.moc"
