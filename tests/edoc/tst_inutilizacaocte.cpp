// The CT-e number voiding's talk with the manager, headless: the range's
// checks in their order, the request's fields and the encoded copy in
// "arquivo", the answer check and the reading of an accepted answer.
#include "edoc/core/InutilizacaoCTe.h"
#include "support/FakePeer.h"

#include <QTest>

// Works on plain values without a server or database; FakePeer is used only for its decoding
// function.
class TestInutilizacaoCTe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each refused row spoils a single input, so the message names exactly that rule. An empty
    // expected message means that the range is accepted.
    void checks_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<bool>("emitente");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("aviso");
        const QString m15 = QStringLiteral("Quebra de seq.1");  // 15 characters
        QTest::newRow("no first") << "" << "10" << "1" << true << m15
                                  << QStringLiteral("O Campo faixa inicial deve ser preenchido!") << false;
        QTest::newRow("no last") << "5" << "" << "1" << true << m15
                                 << QStringLiteral("O Campo faixa final deve ser preenchido!") << false;
        QTest::newRow("no series") << "5" << "10" << "" << true << m15
                                   << QStringLiteral("O Campo Série deve ser preenchido!") << false;
        QTest::newRow("no emitter") << "5" << "10" << "1" << false << m15
                                    << QStringLiteral("O Emitente deve ser preenchido!") << false;
        // The order error is the one row here reported as a warning; the missing or short fields
        // are errors.
        QTest::newRow("last below first") << "10" << "5" << "1" << true << m15
                                          << QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!")
                                          << true;
        // This row and the next fix the limit of the reason: 14 characters are refused, 15
        // accepted.
        QTest::newRow("14 characters") << "5" << "10" << "1" << true << m15.left(14)
                                       << QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!")
                                       << false;
        QTest::newRow("15 characters") << "5" << "10" << "1" << true << m15 << QString() << false;
        // A range may hold a single number, so equal ends are not an order error.
        QTest::newRow("equal numbers") << "7" << "7" << "1" << true << m15 << QString() << false;
    }

    void checks()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, serie);
        QFETCH(bool, emitente);
        QFETCH(QString, motivo);
        QFETCH(QString, mensagem);
        QFETCH(bool, aviso);
        TFaixaInutilizacao f{inicial, final, serie, motivo, emitente};
        // The flag starts as the opposite of what is expected, so a check that returns without
        // setting it fails, also for accepted ranges.
        bool comoAviso = !aviso;
        QCOMPARE(VerificaFaixaInutilizacao(f, &comoAviso), mensagem);
        QCOMPARE(comoAviso, aviso);
    }

    // Only whole numbers from 1 up to the document's digits, in order, go
    // to the manager; the first wrong number is named.
    void rangesNoClerkMeans_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("aviso");
        const QString inicialErrado = QStringLiteral("O campo faixa inicial deve ser um número inteiro de 1 a 999.999.999!");
        const QString finalErrado = QStringLiteral("O campo faixa final deve ser um número inteiro de 1 a 999.999.999!");
        // Both ends are wrong or only one is, and the first number is checked before the last: "0"
        // to "0" names the first field, while "5" to "9,5" names the last.
        QTest::newRow("negative first") << "-5" << "9" << 9 << inicialErrado << false;
        QTest::newRow("zero to zero") << "0" << "0" << 9 << inicialErrado << false;
        QTest::newRow("zeros only") << "000" << "5" << 9 << inicialErrado << false;
        QTest::newRow("past nine digits") << "1000000000" << "1000000001" << 9 << inicialErrado << false;
        // 999999999 is the largest number of nine digits and is accepted as the first, so the
        // complaint moves to the last, which is one higher.
        QTest::newRow("last past nine digits") << "999999999" << "1000000000" << 9 << finalErrado << false;
        QTest::newRow("fraction first") << "5.5" << "9" << 9 << inicialErrado << false;
        QTest::newRow("fraction last") << "5" << "9,5" << 9 << finalErrado << false;
        // These numbers exceed what a signed 64-bit integer holds, about 9.22 times 10 to the
        // 18th, so an overflowing conversion must end in a refusal and not in a wrapped value.
        QTest::newRow("twenty digits") << "12345678901234567890" << "12345678901234567891" << 9 << inicialErrado
                                       << false;
        QTest::newRow("not a number") << "abc" << "9" << 9 << inicialErrado << false;
        QTest::newRow("negative last") << "5" << "-9" << 9 << finalErrado << false;
        // The order is compared once both ends are valid numbers, and it is again the only case
        // marked as a warning.
        QTest::newRow("out of order") << "9" << "5" << 9
                                      << "O campo faixa inicial não pode ser maior que o campo faixa final!" << true;
        QTest::newRow("one to the largest") << "1" << "999999999" << 9 << QString() << false;
        // Compared as numbers, 7 to 9 is in order. Compared as text, "0009" would sort before
        // "007" and the range would be refused.
        QTest::newRow("leading zeros read as the number") << "007" << "0009" << 9 << QString() << false;
        QTest::newRow("ten digits where the column holds them") << "1000000000" << "1000000001" << 10 << QString()
                                                                 << false;
        QTest::newRow("past ten digits")
            << "1" << "10000000000" << 10 << "O campo faixa final deve ser um número inteiro de 1 a 9.999.999.999!"
            << false;
    }
    void rangesNoClerkMeans()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(int, digitos);
        QFETCH(QString, mensagem);
        QFETCH(bool, aviso);
        TFaixaInutilizacao f{inicial, final, QStringLiteral("1"), QStringLiteral("Quebra de seq.1"), true};
        // digitos is not among the values in the braces, so it would keep its default; each row
        // sets the width it is testing.
        f.digitos = digitos;
        bool comoAviso = !aviso;
        QCOMPARE(VerificaFaixaInutilizacao(f, &comoAviso), mensagem);
        QCOMPARE(comoAviso, aviso);
    }

    // The series is empty and therefore missing from both the field names and the encoded copy.
    // The order of the remaining fields is checked too, with arquivo last.
    void fieldsInOrderWithoutTheEmptyOnes()
    {
        TFaixaInutilizacao f{QStringLiteral("5"), QStringLiteral("10"), QString(),
                             QStringLiteral("Numeração pulada & perdida"), true};
        const ManagerFields campos = CamposInutilizacao(QStringLiteral("26"), QStringLiteral("12345678000195"), f);
        QStringList nomes;
        for (const auto &c : campos)
            nomes << c.first;
        QCOMPARE(nomes, (QStringList{"Ano", "cnpj", "CTIni", "CTFin", "Justificativa", "arquivo"}));
        // One decoding of arquivo yields the other fields as name=value lines, each ended by CR
        // LF. The & in the reason has to come back as part of the value.
        QCOMPARE(FakePeer::percentDecode(campos.last().second.toUtf8(), true),
                 QStringLiteral("Ano=26\r\ncnpj=12345678000195\r\nCTIni=5\r\nCTFin=10\r\n"
                                "Justificativa=Numeração pulada & perdida\r\n"));
    }

    // A reason typed with line breaks stays one line of the voiding's file.
    void aTypedReasonIsOneLine_data()
    {
        QTest::addColumn<QString>("motivo");
        // Each line is name=value, so a raw break in the reason would make SALVAR=1 a line of its
        // own. The expected text has a single blank for CR LF as well, not one for each character.
        QTest::newRow("CR LF") << QStringLiteral("Quebra de\r\nSALVAR=1");
        QTest::newRow("LF") << QStringLiteral("Quebra de\nSALVAR=1");
        QTest::newRow("CR") << QStringLiteral("Quebra de\rSALVAR=1");
    }

    void aTypedReasonIsOneLine()
    {
        QFETCH(QString, motivo);
        TFaixaInutilizacao f{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1"), motivo, true};
        const ManagerFields campos = CamposInutilizacao(QStringLiteral("26"), QStringLiteral("12345678000195"), f);
        // With a series given, its line stands between cnpj and CTIni; compare the test above,
        // where it is left out.
        QCOMPARE(FakePeer::percentDecode(campos.last().second.toUtf8(), true),
                 QStringLiteral("Ano=26\r\ncnpj=12345678000195\r\nSerie=1\r\nCTIni=5\r\nCTFin=10\r\n"
                                "Justificativa=Quebra de SALVAR=1\r\n"));
    }

    // The message shown is what follows the second comma, with any later commas kept: "rejeicao,
    // faixa, já inutilizada, antes" gives " já inutilizada, antes", leading blank included. An
    // answer without commas is shown whole.
    void refusedAnswers_data()
    {
        QTest::addColumn<QString>("retorno");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("EXCEPTION") << QStringLiteral("EXCEPTION,EspdManException,Série não cadastrada")
                                   << QStringLiteral("Série não cadastrada");
        QTest::newRow("rejeicao") << QStringLiteral("0|241|rejeicao, faixa, já inutilizada, antes")
                                  << QStringLiteral(" já inutilizada, antes");
        QTest::newRow("REJEIÇÃO") << QStringLiteral("0|563|REJEIÇÃO: Já existe pedido") << QStringLiteral("0|563|REJEIÇÃO: Já existe pedido");
        // Neither a refusal word nor code 102 appears here. Lacking 102 is enough to refuse the
        // answer.
        QTest::newRow("no 102") << QStringLiteral("0|999|Erro, desconhecido,x") << QStringLiteral("x");
    }

    void refusedAnswers()
    {
        QFETCH(QString, retorno);
        QFETCH(QString, mensagem);
        try {
            ValidaExceptionInutilizacao(retorno);
            // Reached only if the call returns normally, so an answer taken as accepted fails the
            // test.
            QFAIL("accepted");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mensagem);
        }
    }

    void anAcceptedAnswerGivesProtocolAndMessage()
    {
        const QString retorno = QStringLiteral(" 135260000099999|102|Inutilização de número homologado; ");
        // An accepted answer must pass without throwing, and the dialog's reading relies on that
        // having happened first.
        ValidaExceptionInutilizacao(retorno);
        // The protocol is the first part between bars, with its leading blank removed; the message
        // is the third, and the closing semicolon is not part of it.
        const TRetornoInutilizacao r = LerRetornoInutilizacao(retorno);
        QCOMPARE(r.protocolo, QStringLiteral("135260000099999"));
        QCOMPARE(r.mensagem.trimmed(), QStringLiteral("Inutilização de número homologado"));
    }
};

QTEST_MAIN(TestInutilizacaoCTe)
#include "tst_inutilizacaocte.moc"
