/*
 * Keeps the point of sale's coupon rows in step with an NFC-e's progress: it loads the manager's
 * settings, writes statuses, protocols, XML and logs, and reads the server clock. The statements
 * are prepared once in the constructor, nearly all on the connection named by AliasConexaoPDV,
 * whose handle is supplied through AdotarConexaoPDV. Writers fill the parameters of a shared
 * statement and mostly pass it to executar, which either gives it a transaction or leaves that to
 * the caller. Cancelling and storing the returned XML belong to the second kind, so they take
 * effect with the caller's own transaction.
 */
#include "edoc/core/CupomNFCe.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RotaDocumento.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <memory>

namespace {

// Returned by reference so that adopting and releasing act on the same pointer. The local static
// is built on first use and stays empty until a connection is adopted.
std::unique_ptr<TDatabase> &conexaoPDV()
{
    static std::unique_ptr<TDatabase> db;
    return db;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("TCupomNFCe", text);
}

// The text of a setting, trimmed: a blank setting counts as missing.
QVariant aparado(const TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QString::fromLatin1(campo));
    // A column absent from the result is treated like a null one and gives an invalid QVariant
    // instead of an error, so the helper can serve both settings queries.
    if (!f || f->IsNull())
        return {};
    return f->AsString().trimmed();
}

} // namespace

void AdotarConexaoPDV(const QSqlDatabase &conexao)
{
    // The TDatabase is created only once under its alias; a later call keeps the object and hands
    // it the new connection.
    auto &db = conexaoPDV();
    if (!db)
        db = std::make_unique<TDatabase>(AliasConexaoPDV);
    db->AdoptHandle(conexao);
}

void LiberarConexaoPDV()
{
    // Destroys the TDatabase; a later AdotarConexaoPDV builds a new one. With nothing adopted this
    // does nothing.
    conexaoPDV().reset();
}

QString limparCDATA(const QString &xml)
{
    // Only the wrapper the manager puts around the whole document goes: the
    // character-data sections inside the XML (the NFC-e's QR code) stay, and
    // an XML without the wrapper is kept as it came.
    const QString abertura = QStringLiteral("<![CDATA[<");
    // The final angle bracket in the pattern is what tells the wrapper from inner sections: it
    // matches only where markup follows at once, not where a section starts with plain text such
    // as a URL.
    const int inicio = int(xml.indexOf(abertura, 0, Qt::CaseInsensitive));
    if (inicio < 0)
        return xml;
    QString texto = xml;
    // Removes nine of the ten matched characters, since the last one is already the first
    // character of the XML.
    texto.remove(inicio, int(abertura.size()) - 1);
    // The longer ending has to be tried first: the short one is its tail, and removing that alone
    // would leave the linedelimiter text behind the XML. The search runs from the end so that the
    // closings of inner sections are passed over, and only one ending is removed.
    for (const QString &fecho : {QStringLiteral("\\\\linedelimiter]]>"), QStringLiteral("]]>")}) {
        const int fim = int(texto.lastIndexOf(fecho));
        // Also covers an ending that was not found (-1) and one that lies before the removed
        // opening.
        if (fim >= inicio) {
            texto.remove(fim, int(fecho.size()));
            break;
        }
    }
    return texto;
}

// A sequencial_pdv of 0 selects every point of sale of the company, lowest number first; any other
// value selects just that one. The inner joins mean that a company without a pdv row gives no
// result at all. A contingency emission type of null or 0 is read as 9.
QString SqlParametrosNFCeDBE()
{
    return QStringLiteral(
        "/*PRG# 9090*/\n"
        "select p.edoc_usuario, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_senha, p.edoc_serie_scan,\n"
        "       p.edoc_motivos_contingencia, p.edoc_delimitador, p.versao_xml_nfce, p.versao_xml,\n"
        "       kaldo_pdv.so_numero(e.cgc) cnpj, p.impressoras_edoc, pdv.nfce_impressora, pdv.forma_impressao,\n"
        "       pdv.serie_nota, ve.serie serie_nfe, p.contingencia_forma,\n"
        "       case when coalesce(p.tipo_emissao_contingencia, 0) = 0 then 9\n"
        "            else p.tipo_emissao_contingencia end tipo_emissao_contingencia,\n"
        "       coalesce(p.contingencia_motivo, 'Contingência OFFLINE configurada automaticamente pelo sistema')\n"
        "         contingencia_motivo,\n"
        "       pdv.sequencial_pdv\n"
        "  from kaldo_pdv.parametros p\n"
        "  join kaldo_pdv.empresa e on e.codigo_empresa = p.codigo_empresa\n"
        "  join kaldo_pdv.pdv pdv on pdv.codigo_empresa = p.codigo_empresa\n"
        "  left join kaldo_pdv.parametros_venda ve on ve.codigo_empresa = p.codigo_empresa\n"
        " where p.codigo_empresa = cast(:codigo_empresa as numeric)\n"
        "   and (cast(:sequencial_pdv as numeric) = 0 or pdv.sequencial_pdv = cast(:sequencial_pdv as numeric))\n"
        " order by pdv.sequencial_pdv");
}

// Q_Parametros is the one query filled here that is not given the alias in this list. Coupon ids
// are bound as floating-point values, which is why the statements cast them to numeric.
TCupomNFCe::TCupomNFCe()
    : Q_NFCe(AliasConexaoPDV), Q_Cancelamento_NFCe(AliasConexaoPDV), Q_Parametros_NFCe_DBE(AliasConexaoPDV),
      m_situacao(AliasConexaoPDV), m_autorizado(AliasConexaoPDV), m_cancelado(AliasConexaoPDV),
      m_bloqueioCancelado(AliasConexaoPDV), m_protocoloCancelamento(AliasConexaoPDV), m_dataEmissao(AliasConexaoPDV),
      m_tx2(AliasConexaoPDV),
      m_xmlRetorno(AliasConexaoPDV), m_logVenda(AliasConexaoPDV), m_logEnvio(AliasConexaoPDV),
      m_logLido(AliasConexaoPDV), m_data(AliasConexaoPDV)
{
    Q_NFCe.SQL.SetText(QStringLiteral(
        "select situacao, chave_acesso, numero_cupom, criacao_user, tipo_emissao_nfce, situacao_cupom_ignorado\n"
        "  from kaldo_pdv.cupom where id_cupom = cast(:p_id_cupom as numeric)"));
    Q_Cancelamento_NFCe.SQL.SetText(QStringLiteral(
        "select cancelamento_data, situacao, cancelamento_motivo, numero_cupom, data_emissao, chave_acesso, id_cupom\n"
        "  from kaldo_pdv.cupom where id_cupom = cast(:p_id_cupom as numeric)"));
    Q_Parametros_NFCe_DBE.SQL.SetText(SqlParametrosNFCeDBE());
    Q_Parametros.SQL.SetText(SqlParametrosEdoc());

    m_situacao.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set situacao = cast(:situacao as char(1)) where id_cupom = cast(:id_cupom as numeric)"));
    // The format must match the text setarCupomAutorizado builds. to_timestamp reads it in the
    // session's time zone and the cast converts back in the same zone, so the clock time stays as
    // written.
    m_autorizado.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom\n"
        "   set situacao = 'A', numero_protocolo = :protocolo,\n"
        "       data_autorizacao = to_timestamp(:data_autorizacao, 'YYYY-MM-DD HH24:MI:SS')::timestamp(0),\n"
        "       chave_acesso = :chave_acesso\n"
        " where id_cupom = cast(:id_cupom as numeric)"));
    // The receipts of a cancelled coupon go to the financial side again when
    // the point of sale takes the form of SEFAZ code 05 (store credit).
    m_cancelado.SQL.SetText(QStringLiteral(
        "with cupom as (\n"
        "  update kaldo_pdv.cupom\n"
        "     set situacao = 'C', cancelamento_data = to_timestamp(:cancelamento_data, 'DD/MM/YYYY HH24:MI:ss'),\n"
        "         cancelamento_motivo = :motivo, cancelamento_user = :username, situacao_ws_offline = 'P'\n"
        "   where id_cupom = cast(:id_cupom as numeric)\n"
        "  returning id_cupom)\n"
        "update kaldo_pdv.cupom_recebimento r set recebimento_enviado = 0\n"
        " where r.id_cupom in (select id_cupom from cupom)\n"
        "   and exists (select 1 from kaldo_pdv.forma_pagamento f\n"
        "                where f.ativo = 1 and f.codigo_forma_pgto_sefaz = '05')"));
    // The C only over the status its caller read: the row is locked, and
    // another session's change is told.
    m_bloqueioCancelado.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set situacao = situacao"
        " where id_cupom = cast(:id_cupom as numeric) and coalesce(situacao, '') = cast(:situacao_lida as text)"));
    m_protocoloCancelamento.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set cancelamento_protocolo = :protocolo where id_cupom = cast(:id_cupom as numeric)"));
    // Moves the issue date to now only within the same month and before authorisation. A coupon
    // issued on the 30th and sent on the 31st gets the new date; one issued on the 31st and sent
    // on the 1st keeps its own. In that case no row is updated and no error is raised.
    m_dataEmissao.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set data_emissao = kaldo.sysdate()\n"
        " where id_cupom = cast(:id_cupom as numeric)\n"
        "   and date_trunc('month', data_emissao) = date_trunc('month', kaldo.sysdate())\n"
        "   and data_autorizacao is null"));
    m_tx2.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set txt2 = :txt2 where id_cupom = cast(:id_cupom as numeric)"));
    m_xmlRetorno.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set xml_sefaz = :xml, retorno_sefaz = :retorno where id_cupom = cast(:id_cupom as numeric)"));
    // Uses the same parameter names as m_logEnvio, because gravarLog fills whichever of the two it
    // picks through one reference.
    m_logVenda.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set log_operacao_venda = :p_descricao_log where id_cupom = cast(:p_id_cupom as numeric)"));
    m_logEnvio.SQL.SetText(QStringLiteral(
        "update kaldo_pdv.cupom set log_operacao_envio = :p_descricao_log where id_cupom = cast(:p_id_cupom as numeric)"));
    m_logLido.SQL.SetText(QStringLiteral(
        "select log_operacao_venda from kaldo_pdv.cupom where id_cupom = cast(:p_id_cupom as numeric)"));
    m_data.SQL.SetText(QStringLiteral("SELECT kaldo.sysdate() \"Data\" FROM DUAL"));
}

// ---------------------------------------------------------------------------
// Session
// ---------------------------------------------------------------------------

bool TCupomNFCe::configurarSessao(ManagerClient &manager, int empresa, TTipoConexao tipoConexao, double sequencialPDV)
{
    // Stored before the settings are read, so it changes even when the method returns false.
    FtipoConexao = tipoConexao;
    TQuery &q = tipoConexao == tcBDE ? Q_Parametros : Q_Parametros_NFCe_DBE;
    q.Close();
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(empresa);
    // Only the tcDBE query has this parameter.
    if (tipoConexao == tcDBE)
        q.ParamByName(QStringLiteral("sequencial_pdv")).SetAsFloat(sequencialPDV);
    q.Open();
    // Without settings the manager keeps whatever configuration it had.
    if (q.IsEmpty())
        return false;
    // Only the first row is used. With sequencialPDV 0 on the tcDBE path that is the
    // lowest-numbered point of sale.
    ManagerSettings s;
    s.edoc_host = aparado(q, "edoc_host");
    s.edoc_porta = aparado(q, "edoc_porta");
    s.edoc_grupo = aparado(q, "edoc_grupo");
    s.edoc_usuario = aparado(q, "edoc_usuario");
    s.edoc_senha = aparado(q, "edoc_senha");
    s.edoc_delimitador = aparado(q, "edoc_delimitador");
    s.cnpj = q.FieldByName(QStringLiteral("cnpj")).AsString();
    manager.configurar(s);
    return true;
}

// ---------------------------------------------------------------------------
// Coupon log
// ---------------------------------------------------------------------------

bool TCupomNFCe::registraNoBanco(const QString &ocorrencia) const
{
    // Sends from the point of sale or its sending thread log each occurrence; other origins reach
    // the database only with the exact, case-sensitive text "Gravar".
    return fOrigemEnvioNota == oePDV || fOrigemEnvioNota == oeThreadEnvio || ocorrencia == QLatin1String("Gravar");
}

void TCupomNFCe::gravarLog(const QString &ocorrencia, const std::optional<QString> &memoHtml, double idCupom)
{
    // An id of 0 or below is skipped silently, as there is no coupon row to write to.
    if (!registraNoBanco(ocorrencia) || idCupom <= 0)
        return;
    try {
        QString buffer = memoHtml.value_or(QStringLiteral("   "));
        if (fOrigemEnvioNota == oeGerenciadoreDOC && ocorrencia == QLatin1String("Gravar")) {
            // The coupon's earlier log is kept and the console's memo appended.
            m_logLido.Close();
            m_logLido.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(idCupom);
            m_logLido.Open();
            // Old and new log are merged as a document, not by joining strings, so that the column
            // holds one well-formed HTML text however often it is appended to.
            QTextDocument documento;
            documento.setHtml(m_logLido.IsEmpty() ? QString()
                                                  : m_logLido.FieldByName(QStringLiteral("log_operacao_venda")).AsString());
            m_logLido.Close();
            QTextCursor cursor(&documento);
            cursor.movePosition(QTextCursor::End);
            // Starts a new paragraph so that the memo does not run on from the last line of the
            // earlier log.
            cursor.insertBlock();
            if (memoHtml)
                cursor.insertFragment(QTextDocumentFragment::fromHtml(buffer));
            else
                cursor.insertText(buffer);
            buffer = documento.toHtml();
        }
        // The presence of a memo decides both column and content: with one, the HTML goes to
        // log_operacao_venda; without one, the occurrence text goes to log_operacao_envio. Either
        // way the column's previous value is replaced, which is why the earlier log had to be
        // merged in above.
        TQuery &q = memoHtml ? m_logVenda : m_logEnvio;
        q.ParamByName(QStringLiteral("p_descricao_log")).SetAsString(memoHtml ? buffer : ocorrencia);
        q.ParamByName(QStringLiteral("p_id_cupom")).SetAsFloat(idCupom);
        q.ExecSQL();
    } catch (const std::exception &e) {
        throw Exception(tr("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") + MessageOf(e));
    }
}

// ---------------------------------------------------------------------------
// Server clock
// ---------------------------------------------------------------------------

QDateTime TCupomNFCe::ServerDate()
{
    // Closed before and after reading so that each call asks the database again.
    m_data.Close();
    m_data.Open();
    const QDateTime data = m_data.FieldByName(QStringLiteral("Data")).AsDateTime();
    m_data.Close();
    return data;
}

QDateTime TCupomNFCe::fDataServidor()
{
    try {
        return ServerDate();
    } catch (const std::exception &) {
        // Callers get this fixed message in place of the database's; ServerDate lets the original
        // error through.
        throw Exception(tr("Erro ao buscar a Data Servidor"));
    }
}

// ---------------------------------------------------------------------------
// Status writers
// ---------------------------------------------------------------------------

void TCupomNFCe::executar(TQuery &q, const QString &lead, bool commit)
{
    // With commit the statement runs in its own transaction, or joins the caller's. Without it no
    // transaction is opened here, so the caller must hold one if several statements are to stand
    // or fall together. Both paths raise the lead followed by the database's message.
    if (commit) {
        ConsultasTX2::executarComLead(q, lead);
        return;
    }
    try {
        q.ExecSQL();
    } catch (const std::exception &e) {
        throw Exception(lead + MessageOf(e));
    }
}

// Shared by the plain status changes, which differ only in letter and message. The statement casts
// to char(1), so the code must be a single letter.
void TCupomNFCe::situacao(double idCupom, const char *codigo, const QString &lead)
{
    m_situacao.ParamByName(QStringLiteral("situacao")).SetAsString(QString::fromLatin1(codigo));
    m_situacao.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(idCupom);
    executar(m_situacao, lead);
}

void TCupomNFCe::setarCupomAutorizado(const TRetornoManager &retorno)
{
    QDateTime data;
    // Without a date from the manager the local clock stands in; otherwise the text must be day
    // first with a 24-hour time, as in the format below.
    if (retorno.dataAutorizacao.trimmed().isEmpty())
        data = relogioLocal();
    else
        data = QDateTime::fromString(retorno.dataAutorizacao.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString lead = tr("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ");
    // Checked before anything is bound, so an unreadable date leaves the coupon unchanged and the
    // message quotes the text received.
    if (!data.isValid())
        throw Exception(lead + tr("Data de autorização inválida: ") + retorno.dataAutorizacao);
    m_autorizado.ParamByName(QStringLiteral("protocolo")).SetAsString(retorno.protocolo);
    // As text: the date the manager wrote, whatever the session's time zone.
    m_autorizado.ParamByName(QStringLiteral("data_autorizacao"))
        .SetAsString(data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_autorizado.ParamByName(QStringLiteral("chave_acesso")).SetAsString(retorno.chaveAcesso);
    m_autorizado.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(retorno.id_documento);
    executar(m_autorizado, lead);
}

void TCupomNFCe::setarCupomDenegado(double idCupom)
{
    situacao(idCupom, "G", tr("Problemas ao setar a situação da NFCe para Denegada!\r"));
}

void TCupomNFCe::setarCupomDigitacao(double idCupom)
{
    situacao(idCupom, "D", tr("Problemas ao setar a situação da NFCe para Digitação\r"));
}

void TCupomNFCe::setarCupomProcessamento(double idCupom)
{
    situacao(idCupom, "P", tr("Problemas ao setar a situação da NFCe para Em Processamento!\r"));
}

void TCupomNFCe::setarCupomNaoTransmitido(double idCupom)
{
    situacao(idCupom, "B", tr("Problemas ao setar a situação da NFCe para Não Transmitido\r"));
}

void TCupomNFCe::setarCupomCancelado(const QString &dataCancelamento, const QString &motivo, const QString &usuario,
                                     double idCupom, const QString &situacaoLida)
{
    // Two steps that need the caller's transaction around them: the first update changes nothing
    // but locks the row if its status is still situacaoLida, the second writes the cancellation.
    // Committing in between would release the lock and let another session change the status.
    m_bloqueioCancelado.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(idCupom);
    m_bloqueioCancelado.ParamByName(QStringLiteral("situacao_lida")).SetAsString(situacaoLida);
    executar(m_bloqueioCancelado, QString(), false);
    // No row means that the status has changed since it was read or that the id does not exist. A
    // null status is compared as an empty string, so situacaoLida must be empty for it.
    if (m_bloqueioCancelado.RowsAffected() == 0)
        documentoAlterado(TiposDocumento::NFCe(), qlonglong(idCupom));
    // Must be text in day/month/year order with a 24-hour time, the format given to to_timestamp
    // in m_cancelado.
    m_cancelado.ParamByName(QStringLiteral("cancelamento_data")).SetAsString(dataCancelamento);
    m_cancelado.ParamByName(QStringLiteral("motivo")).SetAsString(motivo);
    m_cancelado.ParamByName(QStringLiteral("username")).SetAsString(usuario);
    m_cancelado.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(idCupom);
    // PostgreSQL carries out the coupon update inside the WITH even when no receipt qualifies for
    // the outer one. The statement's row count is therefore that of the receipts, not of the
    // coupon.
    executar(m_cancelado, QString(), false);
}

void TCupomNFCe::gravarProtocoloCancelamentoCupom(const QString &protocolo, double idCupom)
{
    m_protocoloCancelamento.ParamByName(QStringLiteral("protocolo")).SetAsString(protocolo);
    m_protocoloCancelamento.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(idCupom);
    executar(m_protocoloCancelamento,
             tr("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: "));
}

void TCupomNFCe::atualizarDataEmissaoCupom(double idCupom)
{
    m_dataEmissao.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(idCupom);
    // The empty lead passes the database's message on unchanged. A coupon outside the statement's
    // month and authorisation conditions is left alone without notice.
    executar(m_dataEmissao, QString());
}

void TCupomNFCe::gravarTX2Cupom(const TNFCe &nfce)
{
    m_tx2.ParamByName(QStringLiteral("txt2")).SetAsString(nfce.NFCe.Text());
    m_tx2.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(nfce.id_NFCe);
    try {
        // In PostgreSQL a failed statement blocks the rest of its transaction. The savepoint
        // confines the failure to this update, so swallowing the exception leaves the caller's
        // transaction usable.
        TrySavepointed(m_tx2.Database(), [this] { m_tx2.ExecSQL(); });
    } catch (const std::exception &) {
        // The text is a copy for support; the send goes on without it.
    }
}

void TCupomNFCe::GravarXMLRetornoSefaz(const QString &xmlEnvioRetornadoSefaz, const QString &retornoSefaz,
                                       double idCupom)
{
    // Only the XML is unwrapped; the SEFAZ reply is stored as received.
    m_xmlRetorno.ParamByName(QStringLiteral("xml")).SetAsString(limparCDATA(xmlEnvioRetornadoSefaz));
    m_xmlRetorno.ParamByName(QStringLiteral("retorno")).SetAsString(retornoSefaz);
    m_xmlRetorno.ParamByName(QStringLiteral("id_cupom")).SetAsFloat(idCupom);
    // Runs without a transaction of its own, so inside the caller's the XML is kept or rolled back
    // with the caller's other writes.
    executar(m_xmlRetorno, tr("Ocorreu o seguinte erro ao gravar o XML de retorno: "), false);
}
