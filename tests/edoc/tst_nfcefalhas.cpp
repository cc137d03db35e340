// The coupon's resolve, cancellation and voiding when the road to the
// manager fails and when a second session works on the same coupon: a relay
// between the console's client and the fake manager refuses, answers 500,
// holds, drops, spoils or cuts what passes, before or after the manager
// acted. Each case checks the coupon's row, its memo and the requests that
// reached the manager, after the operation and after a later step.
#include "CupomConsoleFixtura.h"
#include "InutilizacaoFalhasFixtura.h"

#include "edoc/core/CupomNFCe.h"
#include "edoc/core/InutilizacaoCTe.h"
#include "edoc/core/NFCeEnvio.h"
#include "edoc/core/RotaDocumento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "support/RelayPeer.h"

#include <QSqlQuery>
#include <QTest>

using namespace CupomConsoleFixtura;
using namespace NFCeFixtura;

namespace {

const QString kBase = QStringLiteral("/ManagerAPIWeb/nfce/");

} // namespace

class TestNFCeFalhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<Cenario> c;
    std::unique_ptr<RelayPeer> relay;

    TF_eDoc &f() { return *c->console; }
    QString situacao() { return c->coluna(Cupom, QStringLiteral("situacao")).toString(); }
    QString numero() { return c->coluna(Cupom, QStringLiteral("numero_cupom")).toString(); }
    TTipoDocumento tipo() { return TipoDocumentoCupom(teNFCE); }

    QStringList vermelhas() const
    {
        QStringList out;
        for (const Linha &l : c->linhas())
            if (l.cor == Vermelho)
                out << l.texto.trimmed();
        return out;
    }

    bool vermelhaComecando(const QString &inicio) const
    {
        for (const QString &l : vermelhas())
            if (l.startsWith(inicio))
                return true;
        return false;
    }

    void semFalhas()
    {
        relay->clearFaults();
        relay->acceptConnections();
    }

    void autorizado()
    {
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'A', numero_protocolo = '142260000012345'"
                                    " where id_cupom = 1001"));
        c->noManager(Chave);
    }

    // The cancellation through the console; true when it ended in an error
    // box (the console's abort).
    bool cancelar()
    {
        try {
            f().CancelarNFCe(Cupom, Chave, QStringLiteral("Cliente desistiu"), &c->fita, QStringLiteral("GERENTE"), teNFCE);
            return false;
        } catch (const EAbort &) {
            return true;
        }
    }

private Q_SLOTS:
    void init()
    {
        c = std::make_unique<Cenario>();
        relay = std::make_unique<RelayPeer>(c->manager->peer().url());
        c->db().exec(QStringLiteral("update kaldo_pdv.parametros set edoc_porta = '%1'").arg(relay->port()));
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        f().IdHTTP1.timeoutMs = 600;
    }

    void cleanup()
    {
        relay.reset();
        c.reset();
    }

    // ---- Resolve -------------------------------------------------------------

    void resolveUnderFaults_data()
    {
        QTest::addColumn<QString>("falhaTexto");
        QTest::addColumn<bool>("segundaConsulta");  // the fault strikes the consult after the resolve
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("linha");         // S no answer, I unreadable, or the red text
        QTest::addColumn<bool>("descarta");
        // Nothing came back: the coupon's fate is unknown, it stays in P.
        QTest::newRow("resolve 500 after the manager authorised") << "resolve 500 after" << false << "P" << "S" << false;
        QTest::newRow("resolve held past the time-out") << "resolve timeout after" << false << "P" << "S" << false;
        QTest::newRow("connection closed after the manager authorised") << "resolve drop after" << false << "P" << "S"
                                                                        << false;
        QTest::newRow("resolve refused cookie") << "resolve cookie before" << false << "P" << "S" << false;
        QTest::newRow("refused connection") << "refused" << false << "P" << "S" << false;
        QTest::newRow("first consult garbled") << "consulta garble after" << false << "P" << "I" << false;
        QTest::newRow("consult after the resolve unanswered") << "consulta 500 before" << true << "P" << "S" << false;
        QTest::newRow("consult after the resolve cut") << "consulta cut after 30" << true << "P" << "I" << false;
        // The manager's own refusal keeps its rule.
        QTest::newRow("exception answered") << "" << false << "D" << "EspdManNFCeException Falha na comunicação" << true;
    }

    void resolveUnderFaults()
    {
        QFETCH(QString, falhaTexto);
        QFETCH(bool, segundaConsulta);
        QFETCH(QString, depois);
        QFETCH(QString, linha);
        QFETCH(bool, descarta);
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        c->noManager(Chave, QStringLiteral("REGISTRADA"), QStringLiteral("999"), QStringLiteral("Registrada"));
        if (falhaTexto.isEmpty())
            c->envio.script(QStringLiteral("resolve"), [](const QString &, const QString &) {
                return QStringLiteral("EXCEPTION|EspdManNFCeException|Falha na comunicação");
            });
        if (segundaConsulta)
            relay->fail(kBase + QStringLiteral("consulta"), RelayPeer::Fault::None);
        relay->plan(kBase, falhaTexto);

        f().ResolverNFCe(Cupom, Chave, &c->fita, teNFCE);

        QCOMPARE(situacao(), depois);
        QCOMPARE(c->envio.descartadas(), descarta ? QStringList{Chave} : QStringList{});
        if (linha == QLatin1String("S"))
            QVERIFY2(vermelhaComecando(textoSemResposta(tipo(), numero())), qPrintable(vermelhas().join('\n')));
        else if (linha == QLatin1String("I"))
            QVERIFY2(vermelhas().contains(textoRetornoIlegivel(tipo(), numero())), qPrintable(vermelhas().join('\n')));
        else
            QVERIFY2(vermelhas().join('\n').contains(linha), qPrintable(vermelhas().join('\n')));

        // Later, with the road clear, the retransmission settles it from the
        // manager's view: a coupon the manager authorised meanwhile is
        // written A, one it still holds pending is resolved; none is sent.
        if (depois == QLatin1String("P")) {
            semFalhas();
            TFormaEmissao normal;
            normal.codigo = 1;
            normal.descricao = QStringLiteral("Normal");
            f().ReenviarNFCe(Cupom, &c->fita, normal, QStringLiteral("GERENTE"), teNFCE, 0);
            QCOMPARE(c->pedidos(QStringLiteral("nfce/envia")), 0);
            QCOMPARE(situacao(), QStringLiteral("A"));
            QCOMPARE(c->coluna(Cupom, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("142260000012345"));
            QVERIFY(c->envio.descartadas().isEmpty());
        }
    }

    // ---- Consult lines -------------------------------------------------------

    // A consult line is read when it carries every field the consult asked
    // (the XML may be left out, the last field may come without its
    // delimiter), never when it is cut, spoilt or the manager's EXCEPTION;
    // after the send and in the resolve.
    void consultLinesAreReadOnlyWhenWhole_data()
    {
        FakeManager::consultLineColumns("resolver");
        FakeManager::consultLineRows("send", false, {8, 10, true, true});
        FakeManager::consultLineRows("resolve", true, {8, 10, true, true});
    }

    void consultLinesAreReadOnlyWhenWhole()
    {
        QFETCH(bool, resolver);
        QFETCH(QString, forma);
        QFETCH(int, campo);
        QFETCH(bool, lida);
        c->envio.consultasComo(forma, campo);
        if (resolver) {
            c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
            c->noManager(Chave, QStringLiteral("REGISTRADA"), QStringLiteral("999"), QStringLiteral("Registrada"));
            f().ResolverNFCe(Cupom, Chave, &c->fita, teNFCE);
        } else {
            TFormaEmissao normal;
            normal.codigo = 1;
            normal.descricao = QStringLiteral("Normal");
            f().EnviarNFCe(Cupom, &c->fita, normal, teNFCE);
        }
        QCOMPARE(situacao(), lida ? QStringLiteral("A") : QStringLiteral("P"));
        if (lida) {
            QCOMPARE(c->coluna(Cupom, QStringLiteral("numero_protocolo")).toString(), c->manager->document(Chave).protocolo);
            QVERIFY2(vermelhas().isEmpty(), qPrintable(vermelhas().join('\n')));
            // The send keeps the XML the consult brought.
            if (!resolver && forma == QLatin1String("whole"))
                QCOMPARE(c->coluna(Cupom, QStringLiteral("xml_sefaz")).toString(), c->manager->document(Chave).xml);
        } else {
            QVERIFY2(vermelhas().contains(textoRetornoIlegivel(tipo(), numero())), qPrintable(vermelhas().join('\n')));
            QVERIFY(c->coluna(Cupom, QStringLiteral("xml_sefaz")).toString().isEmpty());
        }
        QVERIFY(c->envio.descartadas().isEmpty());
    }

    // ---- Cancellation (failure 7) ----------------------------------------------

    void cancellationUnderFaults_data()
    {
        QTest::addColumn<QString>("falhaTexto");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<bool>("caixa");  // the cancellation's error box
        QTest::newRow("answered") << "" << "C" << false;
        // The manager cancelled but its answer was lost: the consult at once settles it.
        QTest::newRow("connection closed after the manager cancelled") << "cancela drop after" << "C" << false;
        QTest::newRow("time-out after the manager cancelled") << "cancela timeout after" << "C" << false;
        QTest::newRow("500 after the manager cancelled") << "cancela 500 after" << "C" << false;
        // A garbled answer is never stored as the protocol.
        QTest::newRow("garbled answer") << "cancela garble after" << "C" << false;
        QTest::newRow("garbled answer, nothing done") << "cancela garble before" << "A" << false;
        // Nothing reached the manager: the coupon stays authorised.
        QTest::newRow("connection closed before the manager") << "cancela drop before" << "A" << true;
        QTest::newRow("refused connection") << "refused" << "A" << true;
    }

    void cancellationUnderFaults()
    {
        QFETCH(QString, falhaTexto);
        QFETCH(QString, depois);
        QFETCH(bool, caixa);
        autorizado();
        relay->plan(kBase, falhaTexto);
        if (caixa)
            c->dialogos.answerMessage(mrOk);
        QCOMPARE(cancelar(), caixa);

        QCOMPARE(situacao(), depois);
        QCOMPARE(c->pedidos(QStringLiteral("nfce/cancela")), falhaTexto.contains(QLatin1String("before")) || falhaTexto == QLatin1String("refused") ? 0 : 1);
        if (depois == QLatin1String("C")) {
            QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_protocolo")).toString(),
                     c->manager->document(Chave).protocoloCancelamento);
            QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).toString(), QStringLiteral("Cliente desistiu"));
        } else {
            QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_protocolo")).isNull());
            QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).isNull());
        }
        if (caixa)
            QVERIFY2(c->dialogos.texts().first().contains(textoEventoSemResposta(TiposDocumento::NFCe(),
                                                                                 numero())),
                     qPrintable(c->dialogos.texts().first()));
    }

    void aRetryAfterALostCancellationKeepsTheFirstProtocol()
    {
        // The first cancellation's answer is lost and so is the consult
        // after it: the coupon stays authorised. The manager refuses the
        // retry (it holds the event), and the consult settles the coupon
        // with the first event's protocol.
        autorizado();
        relay->fail(kBase + QStringLiteral("cancela"), RelayPeer::Fault::Drop, RelayPeer::When::After);
        relay->fail(kBase + QStringLiteral("consulta"), RelayPeer::Fault::Status, RelayPeer::When::Before);
        c->dialogos.answerMessage(mrOk);
        QVERIFY(cancelar());
        QCOMPARE(situacao(), QStringLiteral("A"));
        const QString primeiro = c->manager->document(Chave).protocoloCancelamento;
        QVERIFY(!primeiro.isEmpty());

        c->eventos.script(QStringLiteral("nfce/cancela"), [](const FakeManagerEventos::Campos &) {
            return QStringLiteral("EXCEPTION|EspdManNFCeException|Rejeição: Duplicidade de evento");
        });
        QVERIFY(!cancelar());
        QCOMPARE(situacao(), QStringLiteral("C"));
        QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_protocolo")).toString(), primeiro);
    }

    void theCancelledStatusIsWrittenOnlyOverAuthorised()
    {
        // Another session settled the coupon after this one read it as A:
        // the cancellation's C leaves it as the other session wrote it.
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'D' where id_cupom = 1001"));
        TCupomNFCe cupom;
        TTransaction transacao(TDatabase::Resolve(AliasConexaoPDV));
        try {
            cupom.setarCupomCancelado(QStringLiteral("16/12/2026 11:00:00"), QStringLiteral("Cliente desistiu"),
                                      QStringLiteral("GERENTE"), Cupom, QStringLiteral("A"));
            QFAIL("no exception");
        } catch (const EDocumentoAlterado &e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Atenção! A NFCe ") + numero()
                                            + QStringLiteral(" foi alterada por outro usuário (situação \"")),
                     qPrintable(e.Message()));
        }
        transacao.Commit();
        QCOMPARE(situacao(), QStringLiteral("D"));
        QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).isNull());
    }

    // ---- Voiding (failure 10) --------------------------------------------------

    void voidingWithAnUnreadableAnswerSaysSo_data()
    {
        QTest::addColumn<QString>("falhaTexto");
        QTest::newRow("garbled") << "inutiliza garble after";
        QTest::newRow("cut") << "inutiliza cut after 4";
        QTest::newRow("spoilt before the manager") << "inutiliza garble before";
    }

    void voidingWithAnUnreadableAnswerSaysSo()
    {
        QFETCH(QString, falhaTexto);
        relay->plan(kBase, falhaTexto);
        try {
            f().InutilizarNFCe(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("Salto"), true,
                               teNFCE);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Inutilização sem confirmação: retorno do Manager eDoc ilegível! Inutilize a "
                                                 "mesma faixa novamente para confirmá-la."));
        }
        // Without the check the record carries no protocol read from it.
        relay->plan(kBase, falhaTexto);
        const TRetornoManager r =
            f().InutilizarNFCe(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("Salto"), false, teNFCE);
        QVERIFY(r.protocolo.isEmpty());
    }

    // A voiding whose answer was lost is settled when the point of sale
    // asks for the same range again: one row for the range with the
    // manager's first protocol, a log row per exchange, and, settled, the
    // range is answered from its row without a post.
    void aLostVoidingAnswerIsSettledByAskingAgain_data()
    {
        QTest::addColumn<int>("tipoEnvio");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("managerInutilizou");
        for (const TTipoEnvioNFCe tipo : {teNFCE, TeNFE}) {
            for (const InutilizacaoFalhas::Falha &f : InutilizacaoFalhas::kFalhas)
                QTest::addRow("%s, %s", tipo == teNFCE ? "NFC-e" : "NF-e", f.nome)
                    << int(tipo) << QString::fromLatin1(f.plano) << f.managerInutilizou;
        }
    }

    void aLostVoidingAnswerIsSettledByAskingAgain()
    {
        QFETCH(int, tipoEnvio);
        QFETCH(QString, falha);
        QFETCH(bool, managerInutilizou);
        const auto tipo = TTipoEnvioNFCe(tipoEnvio);
        FakeManagerEnvio nfe(*c->manager, FakeManagerEnvio::NFe());
        const QString kind = SegmentoCupom(tipo);
        const QString rota = QStringLiteral("/ManagerAPIWeb/%1/inutiliza").arg(kind);
        relay->plan(QStringLiteral("/ManagerAPIWeb/%1/").arg(kind), falha);
        const QString motivo = QStringLiteral("Numeração pulada pelo caixa");
        const auto faixas = [&] {
            return c->db().scalar(QStringLiteral("select string_agg(numero_inicial || '-' || numero_final || '|'"
                                                 " || coalesce(numero_protocolo, ''), ',') from kaldo_pdv.inutilizacao_cupom"
                                                 " where cnpj = '12345678000195' and modelo = '%1'")
                                      .arg(kind))
                .toString();
        };
        try {
            f().InutilizarNFCe(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("9"), motivo, true, tipo);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Inutilização sem confirmação")), qPrintable(e.Message()));
        }
        QCOMPARE(faixas(), QStringLiteral("5-9|"));

        const TRetornoManager r =
            f().InutilizarNFCe(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("9"), motivo, true, tipo);
        const QString primeira = c->manager->inutilizacao(FakeManager::faixaInutilizada(
            kind, FakeManager::fields(c->manager->peer().requests(rota).first().body)));
        const QString protocolo = primeira.section(QLatin1Char('|'), 0, 0);
        QVERIFY(!protocolo.isEmpty());
        QCOMPARE(r.protocolo, protocolo);
        QCOMPARE(r.codigoRetorno, QStringLiteral("102"));
        QCOMPARE(faixas(), QStringLiteral("5-9|") + protocolo);
        QCOMPARE(relay->requests(rota).size(), 2);
        QCOMPARE(c->manager->peer().requests(rota).size(), managerInutilizou ? 2 : 1);

        // Asked a third time: the manager's first answer, from the range's row.
        const TRetornoManager outra =
            f().InutilizarNFCe(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("9"), motivo, true, tipo);
        QCOMPARE(outra.protocolo, protocolo);
        QCOMPARE(outra.retorno_completo, primeira);
        QCOMPARE(outra.descricaoRetorno, QStringLiteral("Inutilização de número homologado"));
        QCOMPARE(relay->requests(rota).size(), 2);
        QCOMPARE(faixas(), QStringLiteral("5-9|") + protocolo);
        const QStringList registros =
            InutilizacaoFalhas::registros(c->db(), kind.toUpper(), QStringLiteral("5-9 série 1"));
        QCOMPARE(registros.size(), 2);
        QVERIFY2(!registros.at(0).contains(protocolo), qPrintable(registros.at(0)));
        QVERIFY2(registros.at(1).contains(protocolo + QStringLiteral("|102|")), qPrintable(registros.at(1)));
    }
};

QTEST_MAIN(TestNFCeFalhas)
#include "tst_nfcefalhas.moc"
