// The coupon's send, answers, resolve and re-send through the console, as
// the point-of-sale module calls them: against the real schema with the
// shared connection adopted, the fake manager's NFC-e routes over loopback,
// the caller's memo read back with its colours, and the coupon's row.
#include "CupomConsoleFixtura.h"

#include "edoc/core/NFCeEnvio.h"
#include "support/PdfText.h"
#include "support/TX2Recebido.h"

#include <QTest>

using namespace CupomConsoleFixtura;
using namespace NFCeFixtura;

namespace {

// Fills only the three fields these tests vary. Called without arguments it is the normal form;
// the contingency tests pass code 9 with a reason.
TFormaEmissao forma(short codigo = 1, const QString &descricao = QStringLiteral("Normal"),
                    const QString &motivo = QString())
{
    TFormaEmissao f;
    f.codigo = codigo;
    f.descricao = descricao;
    f.MotivoContingencia = motivo;
    return f;
}

const QString kTracos = QStringLiteral("----------------------------------------");
// Memo lines are indented by three blanks and results by six, and the comparisons include those
// blanks.
const QString kLinhaTracos = QStringLiteral("   ") + kTracos;

} // namespace

class TestNFCeEnvio : public QObject
{
    Q_OBJECT
    std::unique_ptr<Cenario> c;

    // The console belongs to the Cenario, so this reference is good only until cleanup resets it.
    TF_eDoc &f() { return *c->console; }
    // Queries the row at each call, so it shows what the console wrote and not a value kept in
    // memory.
    QString situacao(double id = Cupom) { return c->coluna(id, QStringLiteral("situacao")).toString(); }

private Q_SLOTS:
    // Each data row gets its own scenario, so requests, dialogs and memo lines counted in a test
    // come from that row alone.
    void init() { c = std::make_unique<Cenario>(); }
    void cleanup() { c.reset(); }

    // ---- Send ----------------------------------------------------------

    void refusedSendWarnsAndSendsNothing_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QStringList>("avisos");
        const QString naoD = QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão "
                                            "resolver caso tenha NFCe em Processamento.");
        // The blank at the end belongs to the expected text, since the dialogs are compared
        // exactly.
        const QString semMotivo = QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ");
        QTest::newRow("em processamento") << "P" << 1 << "" << QStringList{naoD};
        // A reason made only of blanks counts as no reason.
        QTest::newRow("contingência sem motivo") << "D" << 9 << "   " << QStringList{semMotivo};
        // Both checks run before the send is refused, so two warnings are expected, the situation
        // first and the reason second.
        QTest::newRow("as duas") << "A" << 9 << "" << QStringList{naoD, semMotivo};
    }
    void refusedSendWarnsAndSendsNothing()
    {
        QFETCH(QString, situacao);
        QFETCH(int, codigo);
        QFETCH(QString, motivo);
        QFETCH(QStringList, avisos);
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = '%1' where id_cupom = 1001").arg(situacao));
        // The answers are queued beforehand because the dialogs open inside EnviarNFCe; one is
        // needed for each expected warning.
        for (int i = 0; i < avisos.size(); ++i)
            c->dialogos.answerMessage(mrOk);
        QVERIFY(!f().EnviarNFCe(Cupom, &c->fita, forma(short(codigo), QStringLiteral("OFFLINE"), motivo), teNFCE));
        // The whole list is compared, so an extra warning or another order fails as well.
        QCOMPARE(c->dialogos.texts(), avisos);
        QCOMPARE(c->dialogos.shown().first().type, TMsgDlgType::mtWarning);
        QCOMPARE(c->pedidos(QStringLiteral("nfce/envia")), 0);
        // The fetched variable hides the method of the same name, hence this->.
        QCOMPARE(this->situacao(), situacao);
        QVERIFY(c->fita.toPlainText().isEmpty());
    }

    // Situation 'P' makes the send stop at its warning, so the column read afterwards shows what
    // was stored before the refusal. Null and 0 both count as not transmitted and take the form's
    // 9; with 77 the coupon keeps its 1.
    void emissionTypeFollowsTheFormOnlyUntilTransmitted_data()
    {
        QTest::addColumn<QString>("transmitido");
        QTest::addColumn<int>("tipo");
        QTest::newRow("nulo") << "null" << 9;
        QTest::newRow("zero") << "0" << 9;
        QTest::newRow("transmitido") << "77" << 1;
    }
    void emissionTypeFollowsTheFormOnlyUntilTransmitted()
    {
        QFETCH(QString, transmitido);
        QFETCH(int, tipo);
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P', id_transmitido = %1 where id_cupom = 1001")
                         .arg(transmitido));
        // The refusal opens one warning, and it needs an answer.
        c->dialogos.answerMessage(mrOk);
        QVERIFY(!f().EnviarNFCe(Cupom, &c->fita, forma(9, QStringLiteral("OFFLINE"), QStringLiteral("Sem internet")), teNFCE));
        QCOMPARE(c->coluna(Cupom, QStringLiteral("tipo_emissao_nfce")).toInt(), tipo);
    }

    void authorisedSendWritesTheCouponAndLogsInGreen()
    {
        // nextval uses up a number, so the send gets the one after it: if this call returns 41,
        // the batch must carry 42.
        const qlonglong lote = c->db().scalar(QStringLiteral("select nextval('kaldo_pdv.sq_numero_lote_nfce')")).toLongLong() + 1;
        QVERIFY(f().EnviarNFCe(Cupom, &c->fita, forma(), teNFCE));

        QCOMPARE(situacao(), QStringLiteral("A"));
        // Read after the send; the manager's own record is the reference for the protocol, date
        // and XML stored in the coupon.
        const FakeManager::Documento doc = c->manager->document(Chave);
        QCOMPARE(c->coluna(Cupom, QStringLiteral("numero_protocolo")).toString(), doc.protocolo);
        QCOMPARE(c->coluna(Cupom, QStringLiteral("chave_acesso")).toString(), Chave);
        // Formatted by the database into the manager's own date layout, so two texts are compared
        // and no time zone conversion comes between.
        QCOMPARE(c->coluna(Cupom, QStringLiteral("to_char(data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')")).toString(),
                 doc.dtAutorizacao);
        const QString txt2 = c->coluna(Cupom, QStringLiteral("txt2")).toString();
        // The batch number must stand in the header, before INCLUIR opens the document.
        QVERIFY2(txt2.startsWith(QStringLiteral("Formato=tx2\r\nNumLote=%1\r\nINCLUIR\r\n").arg(lote)), qPrintable(txt2.left(60)));
        QVERIFY(txt2.contains(QStringLiteral("ID_A03=NFCE") + Chave));
        // The manager's XML without its wrapper, and its whole answer.
        QCOMPARE(c->coluna(Cupom, QStringLiteral("xml_sefaz")).toString(), doc.xml);
        const QString retorno = c->coluna(Cupom, QStringLiteral("retorno_sefaz")).toString();
        // The stored answer begins with protocol, key and status code. It keeps the CDATA wrapper
        // that xml_sefaz, checked just above, no longer has.
        QVERIFY(retorno.startsWith(doc.protocolo + QLatin1Char('|') + Chave + QStringLiteral("|100|")));
        QVERIFY(retorno.contains(QStringLiteral("<![CDATA[<nfeProc")));
        // The batch went as the encoded field "arquivo" and was consulted by key, newest first.
        QCOMPARE(c->envio.lotes(), QStringList{QString::number(lote)});
        const FakePeer::Request consulta = c->manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/consulta")).first();
        QCOMPARE(consulta.queryValue(QStringLiteral("Ordem")), QStringLiteral("handle desc"));
        QCOMPARE(consulta.queryValue(QStringLiteral("Visao")), QStringLiteral("TspdNFCe"));

        // Found by its whole text with the six-blank indent; colour and weight are then checked on
        // that line alone.
        const Linha autorizado = c->linha(QStringLiteral("      Autorizado o uso da NFCe"));
        QCOMPARE(autorizado.cor, Verde);
        QVERIFY(autorizado.negrito);
        // Framed by the dashes; the closing lines are black again.
        const QStringList t = c->textos();
        QCOMPARE(t.mid(0, 3), (QStringList{"   ", kLinhaTracos, "   Início do Envio da NFCe a SEFAZ"}));
        QCOMPARE(t.last(), kLinhaTracos);
        QCOMPARE(t.at(t.size() - 2), QStringLiteral("   Término do Envio da NFCe a SEFAZ"));
        QCOMPARE(c->linhas().last().cor, Preto);
        QVERIFY(!c->linhas().last().negrito);
        // Point of sale 1 prints with form "E": the manager printed through
        // the TX2's printer line, the first print asks for nothing.
        QVERIFY(txt2.contains(QStringLiteral("\r\nImpressora=Bobina Caixa 1\r\n")));
        QVERIFY(c->impressao.imprimeRequests().isEmpty());
        QVERIFY(c->shell.impressos.isEmpty());
    }

    // The coupon's e-mail, its additional information and the point of
    // sale's printer typed with line breaks, the delimiter and recipient
    // separators: the manager receives the lines, fields and recipient of
    // the coupon sent clean before.
    void typedValuesReachTheManagerWhole_data() { TX2Recebido::Quebras(); }

    // Sends the same coupon twice, first with its original values and then with the typed ones,
    // and uses the first batch as the model for the second. A value that broke out of its field
    // would change the number or the names of the lines.
    void typedValuesReachTheManagerWhole()
    {
        QFETCH(QString, quebra);
        QVERIFY(f().EnviarNFCe(Cupom, &c->fita, forma(), teNFCE));
        const QString digitado = TX2Recebido::Digitado(QStringLiteral("maria@cliente.test"), quebra);
        // The first send authorised the coupon, and only one in situation 'D' may be sent, so the
        // update sets it back together with the typed values.
        for (const char *update : {"update kaldo_pdv.cupom set email = :valor, informacoes_complementares = :valor,"
                                   " situacao = 'D' where id_cupom = 1001",
                                   "update kaldo_pdv.pdv set nfce_impressora = :valor where sequencial_pdv = 1"})
            TX2Recebido::Gravar(QString::fromLatin1(update), digitado);
        // Called again once the point of sale's row has changed, so that the second send works
        // with the typed printer.
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        QVERIFY(f().EnviarNFCe(Cupom, &c->fita, forma(), teNFCE));

        const auto envios = c->manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/envia"));
        // Also protects the at(0) and at(1) below, which need both requests to exist.
        QCOMPARE(envios.size(), 2);
        // Takes the TX2 out of the posted form; without an "arquivo" field the result is empty.
        const auto arquivo = [](const FakePeer::Request &r) {
            for (const auto &[nome, valor] : FakeManager::fields(r.body))
                if (nome == QLatin1String("arquivo"))
                    return valor;
            return QString();
        };
        const TX2Recebido limpo(arquivo(envios.at(0)));
        const TX2Recebido recebido(arquivo(envios.at(1)));
        QVERIFY(recebido.soCRLF());
        QVERIFY2(recebido.forjadas().isEmpty(), qPrintable(recebido.forjadas().join('\n')));
        QCOMPARE(recebido.linhas().size(), limpo.linhas().size());
        QCOMPARE(recebido.nomes(), limpo.nomes());
        // The typed text must still be there, inside its own field: breaks may be changed, but the
        // content may not be cut at the first one.
        for (const char *nome : {"EmailDestinatario", "Impressora"})
            QVERIFY2(recebido.valores(QLatin1String(nome)).value(0).contains(QLatin1String("SALVARFORJADO")), nome);
        // One address typed: one recipient.
        const QString email = recebido.valores(QStringLiteral("EmailDestinatario")).value(0);
        QVERIFY2(!email.contains(QLatin1Char(',')) && !email.contains(QLatin1Char(';')), qPrintable(email));
    }

    void offlineFormAnsweredRegistradaPrintsAndStaysInEntry()
    {
        // Stored before the send, so the manager gives this situation when the coupon is consulted
        // afterwards.
        c->noManager(Chave, QStringLiteral("REGISTRADA"), QStringLiteral("999"), QStringLiteral("Registrada em contingência"));
        // Form 'L' prints through the shell instead of the manager, which is why one document is
        // expected below, where the authorised send with form "E" expects none. The parameters are
        // set again after the change.
        c->db().exec(QStringLiteral("update kaldo_pdv.pdv set forma_impressao = 'L' where sequencial_pdv = 1"));
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        QVERIFY(f().EnviarNFCe(Cupom, &c->fita, forma(9, QStringLiteral("OFFLINE"), QStringLiteral("Sem internet")), teNFCE));
        // Registered offline is not yet authorised: the send succeeds and the coupon is printed,
        // but its situation stays 'D'.
        QCOMPARE(situacao(), QStringLiteral("D"));
        const Linha l = c->linha(QStringLiteral("      NFCe emitida em Contingência OFFLINE"));
        QCOMPARE(l.cor, Verde);
        QVERIFY(l.negrito);
        QCOMPARE(c->shell.impressos.size(), 1);
        // The page texts are joined so that the key is found on whichever page it was printed.
        QVERIFY(PdfPageTexts(c->shell.impressos.first()).join(QLatin1Char(' ')).contains(Chave));
    }

    void standByFailureIsCaughtAndFlagged()
    {
        c->envio.script(QStringLiteral("envia"), [](const QString &, const QString &) {
            return QStringLiteral("EXCEPTION|EspdManNFCeStandByException|Manager em StandBy");
        });
        // The consult answers a single blank, so the manager offers no situation that could settle
        // the coupon in place of the failed send.
        c->envio.script(QStringLiteral("consulta"), [](const QString &, const QString &) { return QStringLiteral(" "); });
        // Cleared first, so the true read below can only come from this send.
        f().exceptionStandBy = false;
        QVERIFY(!f().EnviarNFCe(Cupom, &c->fita, forma(), teNFCE));
        QVERIFY(f().exceptionStandBy);
        // The answer's second and third fields, exception class and message, are written to the
        // memo joined by a blank.
        const Linha l = c->linha(QStringLiteral("      EspdManNFCeStandByException Manager em StandBy"));
        QCOMPARE(l.cor, Vermelho);
        // The closing dashes are written even though the send ended in an exception.
        QCOMPARE(c->textos().last(), kLinhaTracos);
    }

    void automaticNumberingRefusesTheSend()
    {
        c->manager->setNumeroAutomatico(QStringLiteral("1"));
        QVERIFY(!f().EnviarNFCe(Cupom, &c->fita, forma(), teNFCE));
        // The refusal comes before the batch is posted, so the coupon can stay in situation 'D'
        // and be sent later.
        QCOMPARE(c->pedidos(QStringLiteral("nfce/envia")), 0);
        QVERIFY(c->fita.toPlainText().contains(QStringLiteral("O ducumento NFC-e está com numeração")));
        QCOMPARE(situacao(), QStringLiteral("D"));
    }

    void offlineKeySentInNormalFormIgnoresTheMode()
    {
        QString chave = Chave;
        // Index 34 is the 35th digit of the access key, the one holding the emission type; 9 marks
        // offline contingency. The form passed below is the normal one, so key and form disagree,
        // and that must add the last line of the TX2.
        chave[34] = QLatin1Char('9');
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set chave_acesso = '%1' where id_cupom = 1001").arg(chave));
        f().EnviarNFCe(Cupom, &c->fita, forma(), teNFCE);
        // Empty parts are dropped, so last() is the last line with text even when the TX2 ends
        // with a line break.
        const QStringList l = c->coluna(Cupom, QStringLiteral("txt2")).toString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(l.last(), QStringLiteral("ignorarmodo=true"));
    }

    // ---- Answers -------------------------------------------------------

    void consultAnswerIsReadField_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("protocoloCancelamento");
        QTest::addColumn<QString>("xml");
        // The full layout has thirteen fields. Counting from zero, the key is field 1, the code 2,
        // the reason 3, the situation word 4, the series 10, the cancellation protocol 11 and the
        // XML 12, here "1", "77" and "<x/>" for the last three.
        QTest::newRow("autorizada") << "1|K|100|Autorizado|AUTORIZADA|Sim|a@b|||12|1|77|<x/>" << "A" << "1" << "77" << "<x/>";
        QTest::newRow("cancelada") << "1|K|135|Cancelado|CANCELADA||||||||" << "C" << "" << "" << "";
        QTest::newRow("denegada") << "1|K|302|Denegado|DENEGADA||||||||" << "G" << "" << "" << "";
        QTest::newRow("rejeitada") << "1|K|539|Rejeição: CFOP|REJEITADA||||||||" << "D" << "" << "" << "";
        QTest::newRow("inutilizada") << "1|K|102|Inutilizada|INUTILIZADA||||||||" << "D" << "" << "" << "";
        // A rejection for duplicity means the document may already be there, so the coupon stays
        // pending as 'P', while the other rejection above gives 'D'.
        QTest::newRow("duplicidade rejeitada") << "1|K|204|Rejeicao: duplicidade de NF-e|REJEITADA||||||||" << "P" << ""
                                               << "" << "";
        // With no situation word the reason text decides; this row and the next both give 'P'.
        QTest::newRow("lote em processamento") << "1|K|105|Lote em processamento|||||||||" << "P" << "" << "" << "";
        QTest::newRow("não consta") << "|K||NÃO CONSTA NA BASE DE DADOS DA SEFAZ|||||||||" << "P" << "" << "" << "";
        // The word is passed on as it is, without becoming a letter; atualizarSituacaoCupom later
        // stores 'D' for it.
        QTest::newRow("registrada") << "1|K|999|Registrada|REGISTRADA||||||||" << "REGISTRADA" << "" << "" << "";
        // "NULL" as the reason means pending only while the situation word is empty; in the next
        // row the word AUTORIZADA prevails.
        QTest::newRow("null sem situação") << "|K||NULL|||||||||" << "P" << "" << "" << "";
        QTest::newRow("null autorizada") << "1|K|100|NULL|AUTORIZADA||||||||" << "A" << "" << "" << "";
        QTest::newRow("vazia") << "" << "" << "" << "" << "";
        // A field missing at the end: the series and the cancellation
        // protocol take the rest, and nothing is left for the XML.
        QTest::newRow("termina na série") << "1|K|100|Autorizado|AUTORIZADA|Não||||12|1" << "A" << "1" << "1" << "";
        // Here a delimiter closes the series, so the protocol reads its own 88. Nothing follows
        // it, and the XML stays empty.
        QTest::newRow("termina no protocolo") << "1|K|100|Autorizado|AUTORIZADA|Não||||12|1|88" << "A" << "1" << "88" << "";
    }
    void consultAnswerIsReadField()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, situacao);
        QFETCH(QString, serie);
        QFETCH(QString, protocoloCancelamento);
        QFETCH(QString, xml);
        const TRetornoManager r = LerCamposConsultaCupom(resposta, QStringLiteral("|"), 7);
        // The id comes from the caller and not from the answer, so it must be returned even for an
        // empty one.
        QCOMPARE(r.id_documento, 7.0);
        QCOMPARE(r.situacao, situacao);
        QCOMPARE(r.serie_documento, serie);
        QCOMPARE(r.protocoloCancelamento, protocoloCancelamento);
        QCOMPARE(r.xmlDestinatario, xml);
        // An empty answer holds no key. In the other rows both key fields receive the whole second
        // field.
        if (!resposta.isEmpty()) {
            QCOMPARE(r.chaveAcesso, QStringLiteral("K"));
            QCOMPARE(r.digitoChaveAcesso, QStringLiteral("K"));
        }
    }

    // The manager answers "Autorizado o uso" in each row, so the expected texts come from the code
    // and the document type. Code 150 adds the late authorisation only for the NFC-e.
    void consultOfCode100And150GivesTheirTexts_data()
    {
        QTest::addColumn<QString>("cstat");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("100 nfce") << "100" << int(teNFCE) << "Autorizado o uso da NFCe";
        QTest::newRow("150 nfce") << "150" << int(teNFCE) << "Autorizado o uso da NFCe, Autorização Fora Do Prazo";
        QTest::newRow("150 nfe") << "150" << int(TeNFE) << "Autorizado o uso da NFe";
    }
    void consultOfCode100And150GivesTheirTexts()
    {
        QFETCH(QString, cstat);
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        c->noManager(Chave, QStringLiteral("AUTORIZADA"), cstat, QStringLiteral("Autorizado o uso"));
        TRetornoManager r;
        // The type travels through the data table as an int and is cast back here.
        f().consultarCupomManager(Chave, TTipoEnvioNFCe(tipo), r, Cupom);
        QCOMPARE(r.descricaoRetorno, texto);
        QCOMPARE(r.situacao, QStringLiteral("A"));
        QCOMPARE(r.descricaoSituacao, QStringLiteral("Autorizada"));
    }

    void answerSituationSetsTheCoupon_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("descartado");
        QTest::newRow("denegada") << "DENEGADA" << "Uso denegado" << "G" << false;
        QTest::newRow("rejeitada") << "REJEITADA" << "Rejeição: CFOP inválido" << "D" << true;
        QTest::newRow("processamento") << "" << "Lote em processamento" << "P" << false;
        QTest::newRow("registrada") << "REGISTRADA" << "Registrada" << "D" << false;
        // No situation word and a reason that is not recognised return the coupon to entry, while
        // "NULL" in the next row leaves it pending.
        QTest::newRow("vazia") << "" << "Sem retorno" << "D" << false;
        QTest::newRow("null") << "" << "NULL" << "P" << false;
    }
    void answerSituationSetsTheCoupon()
    {
        QFETCH(QString, palavra);
        QFETCH(QString, motivo);
        QFETCH(QString, situacao);
        QFETCH(bool, descartado);
        // Starting from 'P', a row that expects 'D' or 'G' proves that the situation was written.
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        // The code is 302 in each row, so the different results come from the word and the reason
        // alone.
        c->noManager(Chave, palavra, QStringLiteral("302"), motivo);
        TRetornoManager r;
        // Two steps: the consult fills r without a memo, then atualizarSituacaoCupom uses r to
        // write the coupon.
        f().consultarCupomManager(Chave, teNFCE, r, Cupom);
        f().atualizarSituacaoCupom(r, &c->fita, teNFCE);
        QCOMPARE(this->situacao(), situacao);
        // Only the rejected coupon is discarded at the manager; the other rows must leave its copy
        // there.
        QCOMPARE(c->envio.descartadas(), descartado ? QStringList{Chave} : QStringList{});
        if (situacao == QLatin1String("G")) {
            // The authorisation is written before the denial.
            QCOMPARE(c->coluna(Cupom, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("142260000012345"));
        }
    }

    // ---- Resolve -------------------------------------------------------

    void resolveOfAnAuthorisedCouponStops()
    {
        c->noManager(Chave);
        // The consult comes first, and its authorised answer stops the work before any resolve
        // request. The empty result tells the caller that nothing was resolved.
        const QString r = f().ResolverNFCe(Cupom, Chave, &c->fita, teNFCE);
        QVERIFY(r.isEmpty());
        QCOMPARE(c->pedidos(QStringLiteral("nfce/resolve")), 0);
        // The whole memo is compared, so this path may write no other line and must still close
        // with the dashes.
        QCOMPARE(c->textos(), (QStringList{kLinhaTracos, "   Consultando a NFCe...",
                                           "   Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                                           "Recebido podem ser resolvidos!",
                                           kLinhaTracos}));
    }

    void resolveAuthorisesAPendingCoupon()
    {
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        // "Registrada" is one of the situations that may be resolved, so the call goes past the
        // check that stops an authorised coupon.
        c->noManager(Chave, QStringLiteral("REGISTRADA"), QStringLiteral("999"), QStringLiteral("Registrada"));
        const QString r = f().ResolverNFCe(Cupom, Chave, &c->fita, teNFCE);
        QCOMPARE(r, QStringLiteral("OK|") + Chave + QLatin1Char('|'));
        QCOMPARE(situacao(), QStringLiteral("A"));
        // The processing time goes to the coupon's log, not to the memo.
        QVERIFY(!c->fita.toPlainText().contains(QStringLiteral("Tempo de processamento")));
        // Only hours and minutes are fixed; the seconds depend on the run.
        QVERIFY(c->coluna(Cupom, QStringLiteral("log_operacao_envio")).toString().startsWith(
            QStringLiteral("Tempo de processamento Sefaz..: 00:00:")));
        QCOMPARE(c->textos().last(), kLinhaTracos);
    }

    // Each failure leaves the coupon in 'D'. Only the general one discards the manager's copy: a
    // missing handle, contingency mode and stand-by do not.
    void failedResolveDiscardsUnlessTheManagerHoldsTheCoupon_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("descarta");
        QTest::addColumn<bool>("standBy");
        QTest::newRow("falha") << "EXCEPTION|EspdManNFCeException|Falha na comunicação" << true << false;
        QTest::newRow("não encontrada") << "EXCEPTION|EspdManNFCeHandleNotFoundException|Handle" << false << false;
        // The class name here is a plain "Erro", so it is the message text that must be recognised
        // as contingency.
        QTest::newRow("contingência") << "EXCEPTION|Erro|O ManagerEdoc está em modo de contingência" << false << false;
        QTest::newRow("stand-by") << "EXCEPTION|EspdManNFCeStandByException|Stand-by" << false << true;
    }
    void failedResolveDiscardsUnlessTheManagerHoldsTheCoupon()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, descarta);
        QFETCH(bool, standBy);
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        c->noManager(Chave, QStringLiteral("REGISTRADA"), QStringLiteral("999"), QStringLiteral("Registrada"));
        c->envio.script(QStringLiteral("resolve"), [resposta](const QString &, const QString &) { return resposta; });
        // Starts as the opposite of the expected value, so the test sees the flag being set by
        // stand-by and cleared by the other failures.
        f().exceptionStandBy = !standBy;
        f().ResolverNFCe(Cupom, Chave, &c->fita, teNFCE);
        QCOMPARE(situacao(), QStringLiteral("D"));
        QCOMPARE(c->envio.descartadas(), descarta ? QStringList{Chave} : QStringList{});
        QCOMPARE(f().exceptionStandBy, standBy);
        QCOMPARE(c->textos().last(), kLinhaTracos);
    }

    // ---- Re-send -------------------------------------------------------

    void resendSettlesFromTheManager_data()
    {
        QTest::addColumn<QString>("noManager");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("autorizada") << "AUTORIZADA" << true << "A";
        QTest::newRow("cancelada") << "CANCELADA" << false << "C";
    }
    void resendSettlesFromTheManager()
    {
        QFETCH(QString, noManager);
        QFETCH(bool, resultado);
        QFETCH(QString, situacao);
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        c->noManager(Chave, noManager);
        // A copy of the stored document: the cancellation date is filled in on it and reaches the
        // manager only through store().
        FakeManager::Documento d = c->manager->document(Chave);
        d.dtCancelamento = QStringLiteral("17/12/2026 08:00:00");
        c->manager->store(d);
        // True only when the coupon ends up authorised. A cancelled one is settled too, but the
        // call returns false.
        QCOMPARE(f().ReenviarNFCe(Cupom, &c->fita, forma(), QStringLiteral("GERENTE"), teNFCE, 0), resultado);
        QCOMPARE(this->situacao(), situacao);
        QVERIFY(c->textos().contains(QStringLiteral("   Atualização realizada!")));
        // The manager already knew the coupon, so its situation is copied and no second batch goes
        // out.
        QCOMPARE(c->pedidos(QStringLiteral("nfce/envia")), 0);
        if (situacao == QLatin1String("C")) {
            // The reason is a fixed text, the user is the name passed to ReenviarNFCe, and the
            // date is the manager's, not the time of the call.
            QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).toString(), QStringLiteral("Cancelamento da NFCe"));
            QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_user")).toString(), QStringLiteral("GERENTE"));
            QCOMPARE(c->coluna(Cupom, QStringLiteral("to_char(cancelamento_data, 'DD/MM/YYYY HH24:MI:SS')")).toString(),
                     d.dtCancelamento);
        }
    }

    // No noManager call here: the manager does not know the coupon, so the re-send becomes a
    // normal send with exactly one batch.
    void resendOfAnUnknownPendingCouponSendsItAgain()
    {
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set situacao = 'P' where id_cupom = 1001"));
        QVERIFY(f().ReenviarNFCe(Cupom, &c->fita, forma(), QStringLiteral("GERENTE"), teNFCE, 0));
        QCOMPARE(c->pedidos(QStringLiteral("nfce/envia")), 1);
        QCOMPARE(situacao(), QStringLiteral("A"));
    }

    void resendOfAnUnknownVoidedCouponMarksItNotTransmitted()
    {
        c->db().exec(QStringLiteral(
            "update kaldo_pdv.cupom set situacao = 'I', situacao_cupom_ignorado = 'N' where id_cupom = 1001"));
        // The manager does not know this coupon either, but its situation 'I' must not lead to a
        // new batch: it is marked 'B' and the call returns false.
        QVERIFY(!f().ReenviarNFCe(Cupom, &c->fita, forma(), QStringLiteral("GERENTE"), teNFCE, 0));
        QCOMPARE(situacao(), QStringLiteral("B"));
        QCOMPARE(c->pedidos(QStringLiteral("nfce/envia")), 0);
        QVERIFY(c->textos().contains(QStringLiteral("   Documento Não encontrado. Cupom foi ANULADA")));
    }

    void pendingRejectionClearsTheOfflineResolveFlag()
    {
        // Set to 1 first, so the 0 read below proves that this rejection text cleared it.
        c->db().exec(QStringLiteral("update kaldo_pdv.cupom set resolver_contingencia_offline = 1 where id_cupom = 1001"));
        f().TratarRejeicaoManagerNFCe(QStringLiteral("Rejeicao: Data-Hora de Emissao atrasada"), Cupom);
        QCOMPARE(c->coluna(Cupom, QStringLiteral("resolver_contingencia_offline")).toInt(), 0);
    }
};

// The memo is a text widget read back with its colours, so this test needs the full application
// object, unlike one run with QTEST_GUILESS_MAIN.
QTEST_MAIN(TestNFCeEnvio)
#include "tst_nfceenvio.moc"
