// Consult lines of the manager read into TRetornoManager.
#include "edoc/core/RetornoConsulta.h"
#include "platform/core/Exceptions.h"

#include <QTest>

// Lets TAbaEdoc be stored in a QVariant, which addColumn and QFETCH need. The macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(TAbaEdoc)

namespace {

// Access keys of 44 digits. Digits 21 and 22 are the model, 58 for MDF-e and 55 for NF-e, and
// digit 35 is the emission form. The EPEC key differs from the NF-e key in that digit alone, 4
// instead of 1.
const QString kChaveMDFe = QStringLiteral("35240111222333000181580010000001231000000123");
const QString kChaveNFe = QStringLiteral("35240111222333000181550010000001231000000123");
const QString kChaveNFeEpec = QStringLiteral("35240111222333000181550010000001234000000123");

// Builds a consult line of eleven fields: protocol, key, code, reason, status, e-mail flag,
// addresses, two empty dates, number and series. The tail closes the series and leaves the fields
// after it empty. The four texts go in with a single arg call, so a percent sign inside one of
// them is not taken for a placeholder.
QString linha(const QString &chave, const QString &codigo, const QString &motivo, const QString &situacao,
              const QString &cauda = QStringLiteral("|||"))
{
    return QStringLiteral("135240000012345|%1|%2|%3|%4|S|a@b.com|||000000123|1").arg(chave, codigo, motivo, situacao) + cauda;
}

// Stands in for the real lookup. The prefix shows whether a description came through this function
// or is the bare status.
QString descricao(const QString &codigo)
{
    return QStringLiteral("desc ") + codigo;
}

} // namespace

class TestRetornoConsulta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first rows map the manager's word to a status letter, whatever its case. The later ones
    // show what overrides the word: certain phrases in the reason, or an EPEC key, turn the result
    // into P.
    void statusMap_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<TAbaEdoc>("aba");
        QTest::addColumn<QString>("esperado");
        const TAbaEdoc mdfe = TAbaEdoc::MDFe, nfe = TAbaEdoc::NFe;
        QTest::newRow("encerrada") << kChaveMDFe << "ENCERRADA" << "" << mdfe << "E";
        QTest::newRow("autorizada") << kChaveMDFe << "Autorizada" << "Autorizado o uso" << mdfe << "A";
        QTest::newRow("cancelada") << kChaveMDFe << "CANCELADA" << "" << mdfe << "C";
        QTest::newRow("denegada") << kChaveNFe << "DENEGADA" << "" << nfe << "G";
        QTest::newRow("rejeitada") << kChaveMDFe << "REJEITADA" << "Rejeição: CNPJ" << mdfe << "D";
        QTest::newRow("inutilizada") << kChaveNFe << "INUTILIZADA" << "" << nfe << "D";
        QTest::newRow("rejeitada, autorizado") << kChaveNFe << "REJEITADA" << "ja autorizado" << nfe << "P";
        // The reason says nothing here; emission form 4 in the key is what turns the D of a plain
        // rejection into P.
        QTest::newRow("rejeitada under EPEC") << kChaveNFeEpec << "REJEITADA" << "x" << nfe << "P";
        // RECEBIDA becomes P when the reason speaks of an authorisation. Otherwise the word is
        // handed back unchanged, as is a word the map does not know.
        QTest::newRow("recebida, autorizado") << kChaveNFe << "RECEBIDA" << "Autorizado" << nfe << "P";
        QTest::newRow("recebida otherwise") << kChaveNFe << "RECEBIDA" << "x" << nfe << "RECEBIDA";
        QTest::newRow("other word") << kChaveMDFe << "REGISTRADA" << "x" << mdfe << "REGISTRADA";
        QTest::newRow("duplicidade any case") << kChaveMDFe << "REJEITADA" << "Rejeicao: Duplicidade de MDF-e" << mdfe << "P";
        // The reason wins even over AUTORIZADA: a batch still being processed gives P, not A.
        QTest::newRow("lote em processamento") << kChaveMDFe << "AUTORIZADA" << "Lote em processamento" << mdfe << "P";
        QTest::newRow("indevido") << kChaveNFe << "REJEITADA" << "Uso Indevido" << nfe << "P";
        QTest::newRow("ct-e ja autorizado") << kChaveNFe << "REJEITADA" << "EXISTE CT-E JA AUTORIZADO" << nfe << "P";
        // The same reason gives P for an MDF-e and D for an NF-e, so this phrase counts for the
        // MDF-e and the plain rejection stands for the other.
        QTest::newRow("posterior, MDF-e") << kChaveMDFe << "REJEITADA" << "Data POSTERIOR A DATA/HORA" << mdfe << "P";
        QTest::newRow("posterior, NF-e") << kChaveNFe << "REJEITADA" << "Data POSTERIOR A DATA/HORA" << nfe << "D";
        // Ignoring case does not mean ignoring accents: the accented word matches nothing and
        // comes back in its own spelling, small letters included.
        QTest::newRow("accented word as it is") << kChaveMDFe << "autorizadá" << "" << mdfe << "autorizadá";
    }

    void statusMap()
    {
        QFETCH(QString, chave);
        QFETCH(QString, situacao);
        QFETCH(QString, motivo);
        QFETCH(TAbaEdoc, aba);
        QFETCH(QString, esperado);
        // The return code is 100 in each row, even the rejected ones, so the expected status can
        // come only from the word, the reason, the key and the tab. The 7 is the document id,
        // which is passed through to the result.
        const TRetornoManager r = lerRetornoConsulta(linha(chave, QStringLiteral("100"), motivo, situacao), 7, QStringLiteral("|"),
                                                     aba, descricao);
        QCOMPARE(r.situacao, esperado);
        QCOMPARE(r.id_documento, 7.0);
    }

    // Fills the fourteen fields an MDF-e line can carry. The cancellation date comes before the
    // authorisation date, so the two have different values to reveal a swap; the same goes for the
    // protocols.
    void fieldsByPosition()
    {
        const QString l = QStringLiteral("PROT1|%1|100|Autorizado o uso do MDF-e|AUTORIZADA|S|a@b.com|01/02/2024 10:00:00|"
                                         "02/02/2024 11:00:00|123|1|PCANC|03/02/2024 12:00:00|PENC|")
                              .arg(kChaveMDFe);
        const TRetornoManager r = lerRetornoConsulta(l, 1, QStringLiteral("|"), TAbaEdoc::MDFe, descricao);
        QCOMPARE(r.protocolo, QStringLiteral("PROT1"));
        QCOMPARE(r.chaveAcesso, kChaveMDFe);
        // Check digit, model and emission form have no field of their own in the line; they are
        // cut out of the access key.
        QCOMPARE(r.digitoChaveAcesso, QStringLiteral("3"));
        QCOMPARE(r.modeloDocumento, QStringLiteral("58"));
        QCOMPARE(r.formaEmissao, QStringLiteral("1"));
        QCOMPARE(r.codigoRetorno, QStringLiteral("100"));
        QCOMPARE(r.eMailEnviado, QStringLiteral("S"));
        QCOMPARE(r.destinatariosEmail, QStringLiteral("a@b.com"));
        QCOMPARE(r.dataCancelamento, QStringLiteral("01/02/2024 10:00:00"));
        QCOMPARE(r.dataAutorizacao, QStringLiteral("02/02/2024 11:00:00"));
        QCOMPARE(r.numero_documento, QStringLiteral("123"));
        QCOMPARE(r.serie_documento, QStringLiteral("1"));
        QCOMPARE(r.protocoloCancelamento, QStringLiteral("PCANC"));
        QCOMPARE(r.dataEncerramento, QStringLiteral("03/02/2024 12:00:00"));
        QCOMPARE(r.protocoloEncerramento, QStringLiteral("PENC"));
        QCOMPARE(r.situacao, QStringLiteral("A"));
        QCOMPARE(r.descricaoSituacao, QStringLiteral("desc A"));
    }

    // PENC ends the line with no delimiter after it and is dropped, while the date before it is
    // followed by one and is read. This is why the line in fieldsByPosition ends with a bar.
    void closureFieldsNeedTheirDelimiter()
    {
        // Without the extra field asked after them, the closure fields stay empty.
        const QString l = QStringLiteral("P|%1|100|m|ENCERRADA|N||||1|1|PC|01/01/2024|PENC").arg(kChaveMDFe);
        const TRetornoManager r = lerRetornoConsulta(l, 1, QStringLiteral("|"), TAbaEdoc::MDFe, descricao);
        QCOMPARE(r.dataEncerramento, QStringLiteral("01/01/2024"));
        QCOMPARE(r.protocoloEncerramento, QString());
    }

    // The opposite of the closure protocol: the series is the last thing in the line and is still
    // read whole.
    void lastFieldsTakeTheRestWithoutDelimiter()
    {
        const QString l = QStringLiteral("P|%1|100|m|AUTORIZADA|N||||123|1").arg(kChaveNFe);
        const TRetornoManager r = lerRetornoConsulta(l, 1, QStringLiteral("|"), TAbaEdoc::NFe, descricao);
        QCOMPARE(r.numero_documento, QStringLiteral("123"));
        QCOMPARE(r.serie_documento, QStringLiteral("1"));
    }

    // On these tabs the thirteenth field, which holds the closure date of an MDF-e, carries the
    // recipient's XML. What stands before the opening tag and after the closing tag is cut off,
    // and a blank field gives an empty text.
    void xmlOfOtherTabs_data()
    {
        QTest::addColumn<TAbaEdoc>("aba");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nfe") << TAbaEdoc::NFe << "123456789<nfeProc>x</nfeProc>lixo" << "<nfeProc>x</nfeProc>";
        QTest::newRow("cte") << TAbaEdoc::CTe << "123456789<cteProc>y</cteProc>\r\n" << "<cteProc>y</cteProc>";
        QTest::newRow("blank") << TAbaEdoc::NFe << "   " << "";
    }

    void xmlOfOtherTabs()
    {
        QFETCH(TAbaEdoc, aba);
        QFETCH(QString, xml);
        QFETCH(QString, esperado);
        // The XML is joined after arg has run, so a percent sign in it could not be replaced by
        // mistake.
        const QString l = QStringLiteral("P|%1|100|m|AUTORIZADA|N||||123|1|PC|").arg(kChaveNFe) + xml;
        QCOMPARE(lerRetornoConsulta(l, 1, QStringLiteral("|"), aba, descricao).xmlDestinatario, esperado);
    }

    // A document counts as EPEC through emission form 4 in its key or through the word in the
    // reason. The word needs blanks on both sides, so a reason that is just EPEC does not count,
    // and model 58 is left out even with the word in place.
    void epec_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("epec");
        QTest::newRow("form 4, model 55") << kChaveNFeEpec << "x" << true;
        QTest::newRow("marked in the line") << kChaveNFe << "emitida em EPEC pela" << true;
        QTest::newRow("no blanks around") << kChaveNFe << "EPEC" << false;
        QTest::newRow("model 58") << kChaveMDFe << "emitida em EPEC pela" << false;
    }

    void epec()
    {
        QFETCH(QString, chave);
        QFETCH(QString, motivo);
        QFETCH(bool, epec);
        // The tab is NFe for the model 58 row as well, so the model in the key is what excludes
        // it.
        const TRetornoManager r = lerRetornoConsulta(linha(chave, QStringLiteral("100"), motivo, QStringLiteral("RECEBIDA")), 1,
                                                     QStringLiteral("|"), TAbaEdoc::NFe, descricao);
        QCOMPARE(r.EPEC, epec);
    }

    // For NFSe the description function is not used: the stub would have given "desc A".
    void nfseDescribesWithTheStatusItself()
    {
        const TRetornoManager r = lerRetornoConsulta(linha(kChaveNFe, QStringLiteral("100"), QString(), QStringLiteral("AUTORIZADA")),
                                                     1, QStringLiteral("|"), TAbaEdoc::NFSe, descricao);
        QCOMPARE(r.descricaoSituacao, QStringLiteral("A"));
    }

    void failuresCarryTheManagerMessage()
    {
        // The return type has to be written out: a body that only throws would be deduced as void
        // and would not fit the function type.
        const DescricaoSituacaoFn falha = [](const QString &) -> QString { throw Exception(QStringLiteral("sem conexão")); };
        try {
            lerRetornoConsulta(linha(kChaveMDFe, QStringLiteral("100"), QString(), QStringLiteral("AUTORIZADA")), 1,
                               QStringLiteral("|"), TAbaEdoc::MDFe, falha);
            QFAIL("no exception");
        } catch (const Exception &e) {
            // The original message is kept behind the general warning, after a carriage return, so
            // the cause still reaches the clerk.
            QCOMPARE(e.Message(),
                     QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \rsem conexão"));
        }
    }

    // Each mode looks for its own marks in the answer. FS-DA needs 999, DPEC and EPEC are accepted
    // with 124, and CONTINGENCIA takes REGISTRADA alone and sets code 999 itself. The last row
    // holds both REGISTRADA and 999 and is still refused, because Normal is no contingency mode.
    void contingencyAcceptance_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("FS-DA") << "FS-DA" << "registrada 999" << true << "999" << "NFe emitida em Contingência FS-DA";
        QTest::newRow("FS-DA without 999") << "FS-DA" << "REGISTRADA" << false << "" << "";
        QTest::newRow("CONTINGENCIA") << "CONTINGENCIA" << "x|REGISTRADA" << true << "999" << "MDFe emitido em Contingência";
        QTest::newRow("DPEC") << "DPEC" << "DPEC 124 recebido" << true << "124" << "NFe emitida em Contingência DPEC";
        QTest::newRow("EPEC enviado") << "EPEC" << "EPEC|124|Enviado" << true << "124" << "NFe emitida em Contingência EPEC";
        QTest::newRow("EPEC without 124") << "EPEC" << "EPEC RECEBIDO" << false << "" << "";
        QTest::newRow("Normal") << "Normal" << "REGISTRADA 999" << false << "" << "";
    }

    void contingencyAcceptance()
    {
        QFETCH(QString, modo);
        QFETCH(QString, resposta);
        QFETCH(bool, aceita);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        TRetornoManager r;
        // Starting values that differ from each accepted outcome, so a refused answer can be
        // recognised by the code still being 100.
        r.codigoRetorno = QStringLiteral("100");
        r.situacao = QStringLiteral("REGISTRADA");
        aplicarRetornoContingencia(r, modo, resposta);
        if (!aceita) {
            QCOMPARE(r.codigoRetorno, QStringLiteral("100"));
            return;
        }
        QCOMPARE(r.codigoRetorno, codigo);
        QCOMPARE(r.situacao, QStringLiteral("P"));
        QCOMPARE(r.descricaoSituacao, QStringLiteral("Processamento"));
        QCOMPARE(r.descricaoRetorno, descricao);
        QCOMPARE(r.descricaoFormaEmissao, modo);
    }

    // The mode is Normal and the answer empty, so the note depends on the EPEC mark and code 468
    // and not on an accepted contingency. It is added to the manager's text after a carriage
    // return and does not replace it.
    void epec468AppendsTheWaitNote()
    {
        TRetornoManager r;
        r.EPEC = true;
        r.codigoRetorno = QStringLiteral("468");
        r.descricaoRetorno = QStringLiteral("Rejeição");
        aplicarRetornoContingencia(r, QStringLiteral("Normal"), QString());
        QCOMPARE(r.descricaoRetorno, QStringLiteral("Rejeição\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz "
                                                     "Nacional e Realize a Trasmissão da NFe Novamente."));
    }
};

QTEST_GUILESS_MAIN(TestRetornoConsulta)
#include "tst_retornoconsulta.moc"
