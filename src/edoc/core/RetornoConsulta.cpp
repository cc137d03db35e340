/*
 * Turns one delimited answer line of the manager into a TRetornoManager. lerRetornoConsulta takes
 * the fields off in their fixed order, derives the model, emission form and EPEC mark from the
 * access key, and then has mapearSituacao reduce the status word and the reason to a status
 * letter. aplicarRetornoContingencia is a separate, later step on such a record: it overwrites
 * code, status and texts when the full answer shows that a contingency issue was accepted.
 */
#include "edoc/core/RetornoConsulta.h"
#include "edoc/core/ManagerClient.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>

namespace {

// Reads fields off the front of a line the way the console always did: a
// field ends at the next delimiter; without one it is empty (or, where
// asked, the whole rest) and the rest stays as it was.
class Campos
{
public:
    Campos(QString linha, QString delimitador) : m_resto(std::move(linha)), m_delim(std::move(delimitador)) {}

    // With the delimiter "|", "a|b|c" gives "a", then "b", then an empty field while "c" stays as
    // the rest. With restoSemDelimitador the third call gives "c", but does not consume it, so
    // another such call returns the same text. An empty delimiter counts as not found.
    QString proximo(bool restoSemDelimitador = false)
    {
        const int pos = m_delim.isEmpty() ? -1 : m_resto.indexOf(m_delim);
        if (pos < 0)
            return restoSemDelimitador ? m_resto : QString();
        const QString campo = m_resto.left(pos);
        m_resto = m_resto.mid(pos + m_delim.size());
        return campo;
    }

    const QString &resto() const { return m_resto; }

private:
    QString m_resto;
    QString m_delim;
};

QString xmlDoResto(const QString &resto, TAbaEdoc aba)
{
    const QString fim = (aba == TAbaEdoc::CTe || aba == TAbaEdoc::Viagem) ? QStringLiteral("</cteProc>")
                                                                         : QStringLiteral("</nfeProc>");
    // The first nine characters of the rest are not part of the XML kept. What follows the closing
    // tag is cut off; without that tag the text is kept to its end.
    QString xml = resto.mid(9);
    const int at = xml.indexOf(fim);
    if (at >= 0)
        xml.truncate(at + fim.size());
    return xml;
}

} // namespace

// Maps the word first and lets the reason overrule it afterwards. REJEITADA gives D, but P when
// the reason contains AUTORIZADO or the document is EPEC; RECEBIDA gives P under those same
// conditions. A word that matches no case is returned as it came.
QString mapearSituacao(const QString &situacao, const QString &descricaoRetorno, bool epec, TAbaEdoc aba)
{
    const QString palavra = UpperAscii(situacao);
    const QString motivo = UpperAscii(descricaoRetorno);
    const bool autorizado = motivo.contains(QLatin1String("AUTORIZADO"));
    QString status;
    if (palavra == QLatin1String("ENCERRADA"))
        status = QStringLiteral("E");
    else if (palavra == QLatin1String("AUTORIZADA"))
        status = QStringLiteral("A");
    else if (palavra == QLatin1String("CANCELADA"))
        status = QStringLiteral("C");
    else if (palavra == QLatin1String("DENEGADA"))
        status = QStringLiteral("G");
    else if ((palavra == QLatin1String("REJEITADA") || palavra == QLatin1String("INUTILIZADA")) && !autorizado && !epec)
        status = QStringLiteral("D");
    else if (palavra == QLatin1String("REJEITADA"))
        status = QStringLiteral("P");
    else if (palavra == QLatin1String("RECEBIDA") && (autorizado || epec))
        status = QStringLiteral("P");
    else
        status = situacao;

    // Runs after the word has been mapped, so it wins over any letter: AUTORIZADA with a reason
    // containing DUPLICIDADE ends as P, not A.
    for (const char *emProcessamento : {"INDEVIDO", "EXISTE CT-E JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE"}) {
        if (motivo.contains(QLatin1String(emProcessamento)))
            status = QStringLiteral("P");
    }
    if (aba == TAbaEdoc::MDFe && motivo.contains(QLatin1String("POSTERIOR A DATA/HORA")))
        status = QStringLiteral("P");
    return status;
}

// The order of the reads is the format of the line, so a field added or moved shifts all that
// follow. Missing fields come out empty rather than failing. An exception raised on the way, also
// by the description callback, is thrown again with a message that points to the document.
TRetornoManager lerRetornoConsulta(const QString &linha, double idDocumento, const QString &delimitador, TAbaEdoc aba,
                                   const DescricaoSituacaoFn &descricaoSituacao)
{
    try {
        TRetornoManager r;
        // Searched in the whole line, before it is split into fields.
        const bool marcaEpec = linha.contains(QLatin1String(" EPEC "));
        Campos campos(linha, delimitador);
        r.protocolo = campos.proximo();
        r.chaveAcesso = campos.proximo();
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        // Positions count from 0: the 35th character of the key is the emission form, and the 21st
        // and 22nd are the model. A key with 55 and 4 there is EPEC even without the mark in the
        // line. A key that is too short gives empty texts and no EPEC.
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.EPEC = r.modeloDocumento == QLatin1String("55") && (marcaEpec || r.formaEmissao == QLatin1String("4"));
        r.codigoRetorno = campos.proximo();
        r.descricaoRetorno = campos.proximo();
        r.situacao = campos.proximo();
        r.eMailEnviado = campos.proximo();
        r.destinatariosEmail = campos.proximo();
        r.dataCancelamento = campos.proximo();
        r.dataAutorizacao = campos.proximo();
        r.numero_documento = campos.proximo();
        r.serie_documento = campos.proximo(true);
        r.protocoloCancelamento = campos.proximo(true);
        // What follows the common fields depends on the tab: closing date and protocol for MDFe,
        // the recipient's XML for the others.
        if (aba == TAbaEdoc::MDFe) {
            r.dataEncerramento = campos.proximo();
            r.protocoloEncerramento = campos.proximo();
        } else if (!campos.resto().trimmed().isEmpty()) {
            r.xmlDestinatario = xmlDoResto(campos.resto(), aba);
        }
        // Needs the reason and the EPEC flag read above, and must come before the description,
        // which is looked up by the mapped status.
        r.situacao = mapearSituacao(r.situacao, r.descricaoRetorno, r.EPEC, aba);
        if (!r.situacao.isEmpty())
            r.descricaoSituacao = aba == TAbaEdoc::NFSe ? r.situacao : (descricaoSituacao ? descricaoSituacao(r.situacao) : QString());
        r.id_documento = idDocumento;
        r.retorno_completo = linha;
        return r;
    } catch (const std::exception &e) {
        throw Exception(
            QCoreApplication::translate("RetornoConsulta",
                                        "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r")
                        + QString::fromUtf8(e.what()));
    }
}

void aplicarRetornoContingencia(TRetornoManager &r, const QString &modo, const QString &respostaCompleta)
{
    // Independent of modo; if the answer is accepted below, the contingency text replaces this
    // one.
    if (r.EPEC && r.codigoRetorno == QLatin1String("468"))
        r.descricaoRetorno += QStringLiteral("\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e "
                                             "Realize a Trasmissão da NFe Novamente.");
    const QString resposta = UpperAscii(respostaCompleta);
    // Searches the full upper-cased answer, not the fields already split.
    const auto has = [&](const char *s) { return resposta.contains(QLatin1String(s)); };
    bool aceita = false;
    QString codigo;
    if (modo == QLatin1String("FS-DA")) {
        aceita = has("REGISTRADA") && has("999");
        codigo = QStringLiteral("999");
    } else if (modo == QLatin1String("CONTINGENCIA")) {
        aceita = has("REGISTRADA");
        codigo = QStringLiteral("999");
    } else if (modo == QLatin1String("DPEC")) {
        aceita = has("DPEC") && has("124") && has("RECEBIDO");
        codigo = QStringLiteral("124");
    } else if (modo == QLatin1String("EPEC")) {
        aceita = has("EPEC") && has("124") && (has("RECEBIDO") || has("ENVIAD"));
        codigo = QStringLiteral("124");
    }
    // An unknown modo also ends here, leaving code and status as they were.
    if (!aceita)
        return;
    // With modo "EPEC", an answer containing EPEC, 124 and ENVIADO gives code 124, status P and
    // the text "NFe emitida em Contingência EPEC".
    r.codigoRetorno = codigo;
    r.situacao = QStringLiteral("P");
    r.descricaoSituacao = QStringLiteral("Processamento");
    r.descricaoRetorno = modo == QLatin1String("CONTINGENCIA") ? QStringLiteral("MDFe emitido em Contingência")
                                                              : QStringLiteral("NFe emitida em Contingência ") + modo;
    r.descricaoFormaEmissao = modo;
}
