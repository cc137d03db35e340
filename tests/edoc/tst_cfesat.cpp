// The CF-e SAT client and the console's CF-e operations: the SAT's
// settings checks, the CF-e's TX2 from the real schema, the answer readers,
// the status the consult writes, and the send, re-send and cancellation
// through a second fake manager that serves the point of sale's SAT.
#include "CupomConsoleFixtura.h"

#include "edoc/core/U_SAT.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManagerSAT.h"
#include "support/PdfText.h"
#include "support/ScopedSetting.h"
#include "support/TX2Recebido.h"

#include <QTest>

using namespace CupomConsoleFixtura;
using namespace NFCeFixtura;

namespace {

// Code 1 gives the normal form with no reason; any other code, such as the 9 used by
// sendAnswerColours, gives the contingency description with a reason filled in.
TFormaEmissao forma(short codigo = 1)
{
    TFormaEmissao f;
    f.codigo = codigo;
    f.descricao = codigo == 1 ? QStringLiteral("Normal") : QStringLiteral("Contingencia Offline");
    f.MotivoContingencia = codigo == 1 ? QString() : QStringLiteral("Sem internet");
    return f;
}

const QString kTracos = QStringLiteral("----------------------------------------");
const QString kLinhaTracos = QStringLiteral("   ") + kTracos;
// A justification the cancellation takes (15 to 255 characters).
const QString kJustificativa = QStringLiteral("Desistência do cliente");
// The "&" and ";" of the password setting appear here unescaped: the fake manager compares the
// whole cookie, so a client that encoded or cut the password at either character would not match.
const QByteArray kCookieSat = "ManagerAPIWeb=cnpj=12345678000195&grupo=SAT&usuario=caixa&senha=s&cr;t;";

// The gaps in the order the constructor checks them.
struct Lacuna
{
    const char *nome, *sql, *mensagem;
};
// The order of the rows is part of what is tested, because constructorTellsTheFirstGap opens a gap
// together with all those after it. A new check in the constructor needs its row at the same
// position here.
const QList<Lacuna> &lacunas()
{
    // Some rows store blanks or an empty string rather than null (sat_ip, sat_sign_ac, endereco),
    // so that a value of spaces alone is also held to count as missing.
    static const QList<Lacuna> l = {
        {"endereço do SAT", "update kaldo_pdv.pdv set sat_ip = ' '",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
        {"delimitador", "update kaldo_pdv.parametros set sat_delimitador = null",
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
         "kaldo_pdv.parametros campo sat_delimitador."},
        {"software house", "update kaldo_pdv.parametros set cnpj_software_house = null",
         "O CNPJ da Software House não está parametrizado."},
        {"versão", "update kaldo_pdv.parametro_empresa set sat_versao = null",
         "A versão do SAT utilizado não está parametrizada."},
        {"modelo", "update kaldo_pdv.parametro_empresa set sat_id_modelo_documento = null",
         "O modelo de documento utilizado para o SAT não está parametrizado."},
        {"assinatura", "update kaldo_pdv.pdv set sat_sign_ac = '  '", "A assinatura do SAT não está parametrizada."},
        {"uf", "delete from kaldo_pdv.cep",
         "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
        {"município", "update kaldo_pdv.cliente set id_cidade = null",
         "O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro "
         "do cliente."},
        {"bairro", "update kaldo_pdv.cliente set bairro = null",
         "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do "
         "cliente."},
        {"endereço", "update kaldo_pdv.cliente set endereco = ''",
         "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do "
         "cliente."},
    };
    return l;
}

} // namespace

// The tests reach the SAT in two ways: by constructing TSAT directly, or through the console
// returned by f(). Both talk to satManager, whose recorded requests show what was sent, while the
// coupon's row and the log in c->fita show what was kept and told.
class TestCFeSAT : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedSetting> cnpj, grupo, usuario, senha;
    // The two fakes below are built on a reference to this manager, so it has to be created before
    // them and outlive them.
    std::unique_ptr<FakeManager> satManager;
    std::unique_ptr<FakeManagerSAT> sat;
    std::unique_ptr<FakeManagerImpressao> satImpressao;
    std::unique_ptr<Cenario> c;

    // Valid only between init and cleanup, while c holds a scenario.
    TF_eDoc &f() { return *c->console; }
    QString situacao() { return c->coluna(Cupom, QStringLiteral("situacao")).toString(); }
    // Asks the fake for the key it derives from the coupon's id, so the expected key and the one
    // the fake answers with come from the same place.
    QString chaveSat() const { return FakeManagerSAT::chaveDe(QStringLiteral("1001")); }

    // Makes the fake SAT already know the coupon without any send. The tests that leave this out
    // exercise a coupon the SAT has never seen. The number 000123 and the time 10:45:30 given here
    // are what the consult tests later look for in the database.
    void emitido(const QString &status = QStringLiteral("06000"))
    {
        sat->emitir({QStringLiteral("1001"), chaveSat(), QStringLiteral("000123"), status, QString(),
                     QDateTime(QDate(2026, 12, 16), QTime(10, 45, 30))});
    }
    // Builds the TX2 locally, sending nothing. Constructing TSAT runs all the settings checks, so
    // a gap in the settings throws from here. Empty lines are dropped, so positions in the list
    // count only lines with content.
    QStringList tx2()
    {
        TSAT s(Cupom, tcDBE);
        TNFCe rec;
        rec.id_NFCe = Cupom;
        s.GerarTX2Sat(0, rec, f().cupomNFCe().Q_Parametros_NFCe_DBE);
        return rec.NFCe.Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    // Runs before every test and every data row, so changes to the database or to the scripted
    // answers do not carry over. The manager comes before the scenario because its port is written
    // into the point of sale's settings below.
    void init()
    {
        cnpj = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerCnpj"), "12345678000195");
        grupo = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerGrupo"), "SAT");
        usuario = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerUsuario"), "caixa");
        senha = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerSenha"), "s&cr;t");
        satManager = std::make_unique<FakeManager>();
        satManager->setExpectedCookie(kCookieSat);
        satManager->setCheckCookie(true);
        sat = std::make_unique<FakeManagerSAT>(*satManager);
        satImpressao = std::make_unique<FakeManagerImpressao>(*satManager);
        c = std::make_unique<Cenario>();
        // Fills each setting the constructor checks, so a test starts complete and opens only the
        // gap it needs. The signature is stored with a space on either side, and tx2OfTheCoupon
        // expects it trimmed. The delimiter "|" is the one used in the scripted answers.
        c->db().exec(QStringLiteral(
            "update kaldo_pdv.pdv set sat_ip = '127.0.0.1', sat_porta = '%1', sat_serie = '900004019',"
            " sat_sign_ac = ' ASSINATURA-AC ';"
            "update kaldo_pdv.parametros set sat_delimitador = '|', cnpj_software_house = '16.716.114/0001-72';"
            "update kaldo_pdv.parametro_empresa set sat_versao = '0.08', sat_id_modelo_documento = 1;"
            "insert into kaldo_pdv.cep (cep, logradouro, bairro, id_cidade) values ('80010-000', 'Av. Sete', 'Centro', 2);")
                         .arg(satManager->port()));
    }
    void cleanup()
    {
        // Undone in the reverse order of init: the console goes while the manager it may talk to
        // still exists, the fakes go before the manager they refer to, and the settings are
        // restored last.
        c.reset();
        satImpressao.reset();
        sat.reset();
        satManager.reset();
        senha.reset();
        usuario.reset();
        grupo.reset();
        cnpj.reset();
        // No test may leave the global client behind, since the next one would start with it set.
        QVERIFY(!F_SAT);
    }

    // ---- The client ----------------------------------------------------

    void constructorTellsTheFirstGap_data()
    {
        QTest::addColumn<int>("primeira");
        for (int i = 0; i < lacunas().size(); ++i)
            QTest::newRow(lacunas()[i].nome) << i;
    }
    void constructorTellsTheFirstGap()
    {
        QFETCH(int, primeira);
        // This gap and every later one: the first is told.
        for (int i = primeira; i < lacunas().size(); ++i)
            c->db().exec(QString::fromUtf8(lacunas()[i].sql));
        try {
            TSAT s(Cupom, tcDBE);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QString::fromUtf8(lacunas()[primeira].mensagem));
        }
        // A constructor that throws never gets its destructor run, so the global must be clear
        // without relying on it.
        QVERIFY(!F_SAT);
    }

    void unidentifiedBuyerNeedsNoAddressAndSendsNoDelivery()
    {
        // These are the four address gaps that make the constructor fail for an identified buyer.
        // Here the zeroed CPF makes the buyer unidentified, and tx2() must get through without
        // throwing.
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set cpf = '00000000000' where id_cupom = 1001;"
                                    "update kaldo_pdv.cliente set endereco = null, bairro = null, id_cidade = null;"
                                    "delete from kaldo_pdv.cep"));
        const QStringList l = tx2();
        // Both identity fields are still written, only with nothing after the equals sign.
        QVERIFY(l.contains(QStringLiteral("CNPJ_E02=")));
        QVERIFY(l.contains(QStringLiteral("CPF_E03=")));
        // "_G0" matches the delivery fields that tx2OfTheCoupon expects, such as XLGR_G02 and
        // UF_G07; the buyer's name line must be missing as well.
        for (const QString &linha : l)
            QVERIFY2(!linha.contains(QLatin1String("_G0")) && !linha.startsWith(QLatin1String("XNOME_E04")), qPrintable(linha));
    }

    void missingCredentialSettingFails()
    {
        senha = std::make_unique<ScopedSetting>(QStringLiteral("SatManagerSenha"), QByteArray());
        QVERIFY_THROWS_EXCEPTION(Exception, TSAT(Cupom, tcDBE));
        QVERIFY(!F_SAT);
    }

    void tx2OfTheCoupon()
    {
        const QStringList l = tx2();
        // The header lines are checked by position. The fields that follow are only looked up, so
        // their order is left free.
        QCOMPARE(l.mid(0, 4), (QStringList{"Formato=tx2", "IdIntegracao=1001", "INCLUIR", "VERSAODADOSENT_A03=0.08"}));
        // Covers values from several sources: the signature without its outer spaces, the buyer's
        // CPF with the CNPJ field left empty, the delivery address, and fields of the items.
        for (const char *esperada :
             {"CNPJ_B11=22222222222222", "SIGNAC_B12=ASSINATURA-AC", "NUMEROCAIXA_B14=001", "CNPJ_C02=11111111111111",
              "IE_C12=111111111111", "IM_C13=", "CREGTRIBISSQN_C15=", "INDRATISSQN_C16=N", "CNPJ_E02=",
              "CPF_E03=12345678909", "XNOME_E04=Maria Consumidora", "XLGR_G02=Av. Sete de Setembro", "NRO_G03=200",
              "XMUN_G06=Curitiba", "UF_G07=PR", "CPROD_I02=2002", "XPROD_I04=Carne moida", "NCM_I05=02013000",
              "PPIS_Q09=0.0165", "ORIG_N06=0", "CST_N07=60", "INDREGRA_I11=A", "VDESC_I12=1.26"})
            QVERIFY2(l.contains(QString::fromUtf8(esperada)), esperada);
        QCOMPARE(l.count(QStringLiteral("INCLUIRITEM")), 2);
        // Card (the cancelled TEF receipt left out), then cash with the change.
        const int p = int(l.indexOf(QStringLiteral("INCLUIRPARTE=PAGAMENTO")));
        // Nine lines are compared in one stretch: two payment blocks of four lines and the printer
        // line. This proves the order of the payments and also that no third payment stands
        // between them and the printer.
        QCOMPARE(l.mid(p, 9), (QStringList{"INCLUIRPARTE=PAGAMENTO", "CMP_WA03=03", "VMP_WA04=60.00", "SALVARPARTE=PAGAMENTO",
                                           "INCLUIRPARTE=PAGAMENTO", "CMP_WA03=01", "VMP_WA04=44.80",
                                           "SALVARPARTE=PAGAMENTO", "Impressora=Bobina Caixa 1"}));
        QCOMPARE(l.last(), QStringLiteral("SALVAR"));
        for (const QString &linha : l)
            QVERIFY2(!linha.startsWith(QLatin1String("FIM")) && !linha.startsWith(QLatin1String("INFADPROD")), qPrintable(linha));
    }

    // The point of sale's printer setting and the buyer's name typed with
    // line breaks, the delimiter and recipient separators: the SAT receives
    // the lines and fields of the coupon built clean before.
    void typedValuesReachTheManagerWhole_data() { TX2Recebido::Quebras(); }

    void typedValuesReachTheManagerWhole()
    {
        QFETCH(QString, quebra);
        // The clean TX2 has to be taken before the updates below, as it is the measure for the
        // received one. tx2() drops the empty end piece, so the final line break is put back.
        const TX2Recebido limpo(tx2().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        const QString digitado = TX2Recebido::Digitado(QStringLiteral("Bobina Caixa 1"), quebra);
        for (const char *update : {"update kaldo_pdv.pdv set nfce_impressora = :valor where sequencial_pdv = 1",
                                   "update kaldo_pdv.cupom set nome_consumidor = :valor where id_cupom = 1001"})
            TX2Recebido::Gravar(QString::fromLatin1(update), digitado);
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        f().EnviarCFeSAT(Cupom, &c->fita, forma(), TeCFE);

        // Checks the text as the manager received it, not a local build, so whatever the client
        // does to it on the way is included.
        const TX2Recebido recebido(sat->cupom(QStringLiteral("1001")).tx2);
        QVERIFY(recebido.soCRLF());
        QVERIFY2(recebido.forjadas().isEmpty(), qPrintable(recebido.forjadas().join('\n')));
        // A line break that got through inside a value would show up as an extra line or an extra
        // field name, so both the count and the names must equal those of the clean coupon.
        QCOMPARE(recebido.linhas().size(), limpo.linhas().size());
        QCOMPARE(recebido.nomes(), limpo.nomes());
        // The typed text must still be there, inside its own field: dropping it would also have
        // passed the checks above.
        for (const char *nome : {"Impressora", "XNOME_E04"})
            QVERIFY2(recebido.valores(QLatin1String(nome)).value(0).contains(QLatin1String("SALVARFORJADO")), nome);
    }

    // Each reader takes its fields by position. A send answer is id, key, status, text; a
    // cancellation answer has no key. What follows the status is kept whole, with its leading
    // delimiter: "901|CFe35|06000|Emitido|0|x" gives the status 06000 and the description
    // "|Emitido|0|x".
    void answerReaders_data()
    {
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("stat");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("falha");
        const QString semDelimitador = QStringLiteral(
            "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
            "configurado no DodidOdur, por favor verifique.");
        QTest::newRow("envio") << "envio" << "901|CFe35|06000|Emitido com sucesso" << "06000" << "|Emitido com sucesso"
                               << "CFe35" << "";
        QTest::newRow("envio com resto") << "envio" << "901|CFe35|06000|Emitido|0|x" << "06000" << "|Emitido|0|x"
                                         << "CFe35" << "";
        // With nothing after the status there is no closing delimiter to stop at: the status runs
        // to the end of the answer and the description is empty.
        QTest::newRow("envio sem texto") << "envio" << "901|CFe35|06001" << "06001" << "" << "CFe35" << "";
        QTest::newRow("cancelamento") << "cancelamento" << "902|07000|Cancelado" << "07000" << "|Cancelado" << ""
                                      << "";
        // A consult answer starts with the key. The status is field 3, the date 5, the time 6, the
        // coupon number 7 and the text 10; unlike the other two readers, this one gives the
        // description without a delimiter.
        QTest::newRow("consulta") << "consulta" << "CFe36|SAT|06000|0000|2026-12-16|104530|000123|9|1|Emitido|0"
                                  << "06000" << "Emitido" << "CFe36" << "";
        // An answer without any delimiter is told as a configuration error, even when it contains
        // a status, as this one does.
        QTest::newRow("envio sem delimitador") << "envio" << "06000 Emitido" << "" << "" << "" << semDelimitador;
        QTest::newRow("consulta sem delimitador") << "consulta" << "Erro" << "" << "" << "" << semDelimitador;
    }
    void answerReaders()
    {
        QFETCH(QString, leitor);
        QFETCH(QString, resposta);
        QFETCH(QString, stat);
        QFETCH(QString, descricao);
        QFETCH(QString, chave);
        QFETCH(QString, falha);
        TSAT s(Cupom, tcDBE);
        try {
            if (leitor == QLatin1String("envio"))
                QCOMPARE(s.lerRetornoEnvioSAT(resposta), stat);
            else if (leitor == QLatin1String("cancelamento"))
                QCOMPARE(s.lerRetornoCancelamentoSAT(resposta), stat);
            else
                s.lerRetornoConsultaSAT(resposta);
            // Reached only when the reader did not throw, so a row that expects a failure stops
            // here.
            QVERIFY(falha.isEmpty());
        } catch (const Exception &e) {
            // A row that expects success has an empty falha, so an unexpected exception fails this
            // comparison and shows its message.
            QCOMPARE(e.Message(), falha);
            return;
        }
        QCOMPARE(s.Stat(), stat);
        QCOMPARE(s.descricao(), descricao);
        QCOMPARE(s.chave(), chave);
        if (leitor == QLatin1String("consulta")) {
            // The date is turned from 2026-12-16 into day, month and year, while the time stays as
            // the six digits received.
            QCOMPARE(s.dataEmissao(), QStringLiteral("16/12/2026"));
            QCOMPARE(s.horaEmissao(), QStringLiteral("104530"));
            QCOMPARE(s.numeroCupomConsulta(), QStringLiteral("000123"));
            QCOMPARE(s.numeroCupom(), QStringLiteral("000123"));
        }
    }

    // Only two statuses change the coupon: 06000 makes it "A" with code 100, and 07000 makes it
    // "C" with code 101. With any other, such as 08000 here, it stays "D" and the returned code is
    // empty.
    void consultWritesTheSituation_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("autorizada") << "06000" << "A" << "100";
        QTest::newRow("cancelada") << "07000" << "C" << "101";
        QTest::newRow("outro") << "08000" << "D" << "";
    }
    void consultWritesTheSituation()
    {
        QFETCH(QString, status);
        QFETCH(QString, situacao);
        QFETCH(QString, codigo);
        emitido(status);
        // Declared outside the try so that the answer can still be checked once the client, which
        // lives only inside it, is gone.
        TRetornoManager r;
        try {
            TSAT s(Cupom, tcDBE);
            r = s.ConsultarCFeSAT();
        } catch (const Exception &e) {
            QFAIL(qPrintable(e.Message()));
        }
        QCOMPARE(r.codigoRetorno, codigo);
        // The fetched variable of the same name hides the method, hence the this->.
        QCOMPARE(this->situacao(), situacao);
        if (situacao != QLatin1String("D")) {
            QCOMPARE(r.chaveAcesso, chaveSat());
            QCOMPARE(c->coluna(Cupom, QStringLiteral("chave_acesso")).toString(), chaveSat());
            // The SAT's "000123" is stored as the number 123, and the series is the SAT's serial
            // number that init wrote to the point of sale.
            QCOMPARE(c->coluna(Cupom, QStringLiteral("numero_documento")).toInt(), 123);
            QCOMPARE(c->coluna(Cupom, QStringLiteral("serie_nfe")).toString(), QStringLiteral("900004019"));
        }
        // Only an authorised coupon gets an authorisation date, joined from the date and time that
        // emitido() gave. For a cancelled or unknown status the column stays null, which reads as
        // an empty string.
        QCOMPARE(c->coluna(Cupom, QStringLiteral("to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')")).toString(),
                 situacao == QLatin1String("A") ? QStringLiteral("16/12/2026 10:45:30") : QString());
    }

    void consultOfAnUnknownCouponRaisesNotFound()
    {
        // Replaces the fake's answer to the consult. emitido() still registers the coupon, so the
        // exception can only come from recognising this text.
        sat->script(QStringLiteral("consultaoffline"),
                    [](const QString &, const QString &) { return QStringLiteral("NENHUM REGISTRO FOI ENCONTRADO"); });
        emitido();
        TSAT s(Cupom, tcDBE);
        QVERIFY_THROWS_EXCEPTION(TRegistroNaoEncontrado, s.ConsultarCFeSAT());
        QCOMPARE(situacao(), QStringLiteral("D"));
    }

    // Accented letters lose their accent in either case, and the ordinal marks become a full stop:
    // "Nº1" turns into "N.1". The last row fixes the limits: "ñ", "ÿ", "&" and "<" come back
    // unchanged, so this is no escaping for markup.
    void replaceCaracteresFoldsAccents_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("cedilha e ordinal") << "Conceição Nº1" << "Conceicao N.1";
        QTest::newRow("maiúsculas") << "ÁGUA SANITÁRIA ÇÃO ÜBER" << "AGUA SANITARIA CAO UBER";
        QTest::newRow("crase e circunflexo") << "à às pêssego avô" << "a as pessego avo";
        QTest::newRow("feminino") << "1ª via" << "1. via";
        QTest::newRow("outros ficam") << "ñ ÿ & < 10%" << "ñ ÿ & < 10%";
    }
    void replaceCaracteresFoldsAccents()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(TF_SAT::ReplaceCaracteres(texto), esperado);
    }

    // ---- Console operations --------------------------------------------

    void sendIsAuthorisedAndPrinted()
    {
        c->db().exec(QStringLiteral("update kaldo_pdv.pdv set forma_impressao = 'L' where sequencial_pdv = 1"));
        const TRetornoManager r = f().EnviarCFeSAT(Cupom, &c->fita, forma(), TeCFE);
        QCOMPARE(r.situacao, QStringLiteral("A"));
        QCOMPARE(situacao(), QStringLiteral("A"));
        QCOMPARE(c->coluna(Cupom, QStringLiteral("chave_acesso")).toString(), chaveSat());
        const QString txt2 = c->coluna(Cupom, QStringLiteral("txt2")).toString();
        QVERIFY(txt2.startsWith(QStringLiteral("Formato=tx2\r\nIdIntegracao=1001\r\nINCLUIR\r\n")));
        // The text kept in txt2 must be exactly the one the manager received, not one rebuilt
        // afterwards.
        QCOMPARE(sat->cupom(QStringLiteral("1001")).tx2, txt2);
        const Linha l = c->linha(QStringLiteral("      Autorizado o uso da CFe"));
        QCOMPARE(l.cor, Verde);
        QVERIFY(l.negrito);
        // The log opens with an empty indented line, a rule and the start message, and closes with
        // a rule in black, so the green of the result does not run on into what is written next.
        QCOMPARE(c->textos().mid(0, 3), (QStringList{"   ", kLinhaTracos, "   Início do Envio da CFe ao SAT"}));
        QCOMPARE(c->textos().last(), kLinhaTracos);
        QCOMPARE(c->linhas().last().cor, Preto);
        QCOMPARE(c->shell.impressos.size(), 1);
        // The access key is looked for in the text of the printed PDF, which shows that printing
        // came after the answer had been read.
        QVERIFY(PdfPageTexts(c->shell.impressos.first()).join(QLatin1Char(' ')).contains(chaveSat()));
        // The point-of-sale manager took the deployment's credentials.
        QCOMPARE(satManager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/envia")).first().header("Cookie"), kCookieSat);
    }

    // The port is not among the gaps listed in lacunas(), yet without it the send must also throw
    // before it writes to the log or changes the coupon.
    void configurationGapFailsBeforeAnyLine()
    {
        c->db().exec(QStringLiteral("update kaldo_pdv.pdv set sat_porta = null"));
        QVERIFY_THROWS_EXCEPTION(Exception, f().EnviarCFeSAT(Cupom, &c->fita, forma(), TeCFE));
        QVERIFY(c->fita.toPlainText().isEmpty());
        QCOMPARE(situacao(), QStringLiteral("D"));
    }

    // The same answer is logged in red for the normal form and in green for contingency, so the
    // colour depends on the emission form and not just on the status.
    void sendAnswerColours_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("normal") << 1 << Vermelho;
        QTest::newRow("contingência") << 9 << Verde;
    }
    void sendAnswerColours()
    {
        QFETCH(int, codigo);
        QFETCH(QColor, cor);
        // The consult finds the receipt cancelled (the SAT gives no R).
        sat->script(QStringLiteral("consultaoffline"), [](const QString &, const QString &padrao) {
            return QString(padrao).replace(QStringLiteral("|06000|"), QStringLiteral("|07000|"));
        });
        f().EnviarCFeSAT(Cupom, &c->fita, forma(short(codigo)), TeCFE);
        QCOMPARE(c->linha(QStringLiteral("      Cancelamento Homologado pelo SAT.")).cor, cor);
    }

    void refusedSendIsLoggedInRed()
    {
        // Of this answer's three parts only the last reaches the user, placed after the fixed
        // heading and a carriage return.
        sat->script(QStringLiteral("envia"), [](const QString &, const QString &) {
            return QStringLiteral("EXCEPTION|EspdManSATException|SAT bloqueado");
        });
        const TRetornoManager r = f().EnviarCFeSAT(Cupom, &c->fita, forma(), TeCFE);
        QCOMPARE(r.descricaoRetorno,
                 QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r SAT bloqueado"));
        // A refused send leaves the coupon pending with its TX2 stored. "P" is also the situation
        // from which the re-send tests start.
        QCOMPARE(situacao(), QStringLiteral("P"));
        QVERIFY(c->coluna(Cupom, QStringLiteral("txt2")).toString().startsWith(QStringLiteral("Formato=tx2")));
        QCOMPARE(c->textos().last(), kLinhaTracos);
    }

    void resendOfAnUnknownPendingCouponSendsItAgain()
    {
        // emitido() is not called, so the SAT has no record of this pending coupon and the re-send
        // has to issue it, with exactly one request.
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        QVERIFY(f().ReenviarCFe(Cupom, &c->fita, forma(), QStringLiteral("GERENTE"), TeCFE));
        QCOMPARE(int(satManager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/envia")).size()), 1);
        QCOMPARE(situacao(), QStringLiteral("A"));
    }

    void resendOfAnIssuedCouponOnlyUpdatesIt()
    {
        // Here the SAT already holds the coupon, as when an answer was lost after issuing. The
        // re-send must only bring the row up to date: a second send request would mean issuing the
        // sale again.
        emitido();
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        QVERIFY(f().ReenviarCFe(Cupom, &c->fita, forma(), QStringLiteral("GERENTE"), TeCFE));
        QCOMPARE(situacao(), QStringLiteral("A"));
        QVERIFY(satManager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/envia")).isEmpty());
        QCOMPARE(c->textos(), (QStringList{"   Atualização realizada!", "   Autorizado o uso da CFe pelo SAT."}));
    }

    void cancellationOfAPendingCouponWarns()
    {
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        // The warning is modal, so its answer is queued before the call. Unlike a refused
        // justification, this case returns normally, without EAbort.
        c->dialogos.answerMessage(mrOk);
        f().CancelarCFe(Cupom, chaveSat(), kJustificativa, &c->fita, QStringLiteral("GERENTE"), TeCFE);
        QCOMPARE(c->dialogos.texts(), QStringList{QStringLiteral(
                                          "Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!")});
        QCOMPARE(situacao(), QStringLiteral("P"));
        QVERIFY(satManager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/cancela")).isEmpty());
    }

    // The justification is stored with the coupon: held to every kind's
    // rule before the coupon is touched or the SAT is asked anything,
    // though the SAT is never sent it.
    void justificationOutsideItsLimitsIsRefusedBeforeAnything_data() { justificativasDoCancelamento(); }
    void justificationOutsideItsLimitsIsRefusedBeforeAnything()
    {
        QFETCH(QString, justificativa);
        QFETCH(QString, recusa);
        // The SAT knows the coupon and the row is "A", so everything else allows the cancellation
        // and only the justification can decide the outcome.
        emitido();
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'A' where id_cupom = 1001"));
        if (recusa.isEmpty()) {
            f().CancelarCFe(Cupom, chaveSat(), justificativa, &c->fita, QStringLiteral("GERENTE"), TeCFE);
            QCOMPARE(situacao(), QStringLiteral("C"));
            QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).toString(), justificativa);
            QCOMPARE(int(satManager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/cancela")).size()), 1);
            return;
        }
        // Counts requests on every path, not just cancellations, so that even a consult made
        // before the refusal would be noticed.
        const int pedidosAntes = int(satManager->peer().requests().size());
        c->dialogos.answerMessage(mrOk);
        try {
            f().CancelarCFe(Cupom, chaveSat(), justificativa, &c->fita, QStringLiteral("GERENTE"), TeCFE);
            QFAIL("no abort");
        } catch (const EAbort &) {
        }
        QCOMPARE(c->dialogos.texts(), QStringList{recusa});
        QCOMPARE(c->dialogos.shown().first().type, TMsgDlgType::mtError);
        QCOMPARE(situacao(), QStringLiteral("A"));
        // Reason and user must both still be null, which shows that the check comes before the
        // coupon's row is written.
        QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).isNull());
        QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_user")).isNull());
        QCOMPARE(int(satManager->peer().requests().size()), pedidosAntes);
        QVERIFY(c->textos().filter(QStringLiteral("Cancelando")).isEmpty());
    }

    void acceptedCancellationCommits()
    {
        emitido();
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'A' where id_cupom = 1001"));
        f().CancelarCFe(Cupom, chaveSat(), kJustificativa, &c->fita, QStringLiteral("GERENTE"), TeCFE);
        QCOMPARE(situacao(), QStringLiteral("C"));
        QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).toString(), kJustificativa);
        QCOMPARE(c->linha(QStringLiteral("      Evento Registrado e Vinculado a CFe!")).cor, Verde);
        const QByteArray corpo = satManager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/cancela")).first().body;
        // Comparing the whole decoded body shows that the key is the only thing sent; the
        // justification stays in the database.
        QCOMPARE(FakePeer::percentDecode(corpo, true), QStringLiteral("chavenota=") + chaveSat());
    }

    void satRefusalUndoesTheCancellation()
    {
        emitido();
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'A' where id_cupom = 1001"));
        // A status other than 07000 in the second field is a refusal, even though the request
        // itself went through.
        sat->script(QStringLiteral("cancela"), [](const QString &, const QString &) {
            return QStringLiteral("55|07001|Cupom fora do prazo de cancelamento");
        });
        f().CancelarCFe(Cupom, chaveSat(), kJustificativa, &c->fita, QStringLiteral("GERENTE"), TeCFE);
        // The coupon must be back at "A" with no reason stored. The refusal is told in the log and
        // not thrown, so the call above returns normally.
        QCOMPARE(situacao(), QStringLiteral("A"));
        QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).isNull());
        bool vermelha = false;
        // Text and colour must match on the same line. The "|" after "07001: " is the leading
        // delimiter that the cancellation reader keeps in its description.
        for (const Linha &l : c->linhas())
            vermelha = vermelha || (l.texto.contains(QLatin1String("07001: |Cupom fora do prazo")) && l.cor == Vermelho);
        QVERIFY(vermelha);
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCFeSAT)
#include "tst_cfesat.moc"
