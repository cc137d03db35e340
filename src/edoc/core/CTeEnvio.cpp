#include "edoc/core/CTeEnvio.h"
#include "platform/core/ExceptionText.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "edoc/core/SelecaoEdoc.h"
#include "edoc/core/TextoRetorno.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const QColor kPasso(0, 0, 0);
const QColor kSucesso(0, 128, 0);
const QColor kFalha(255, 0, 0);

const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,numero,serie");
const QString kCamposConsultaLote = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,"
    "xmlcteautorizado");

QStringList linhas(const QString &texto)
{
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

// The dates of the manager's answers ("dd/mm/yyyy hh:mm:ss") are read by
// the database; an empty one is NULL.
const char *const kDataManager = "to_timestamp(nullif(trim(:data), ''), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0)";

const char *const kSqlForaDaSituacao = R"(/*PRG# 9039*/
select count(*) quantidade
  from kaldo_fis.cte c
 where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 1)
   and (coalesce(nullif(c.situacao, ''), 'D') <> :situacao or coalesce(c.fechado, 0) = 0))";

// Q_buscaNotaporCte for the whole selection: the first invoice of each
// CT-e's trip order.
const char *const kSqlNotaPorCte = R"(/*PRG# 9039*/
select c.numero_documento numero_cte, n.numero_documento numero_nfe
  from kaldo_fis.cte c
  join lateral (
    select f.numero_documento, f.situacao
      from kaldo_fis.cte_viagem_pedido vp
      join kaldo_mat.nota_saida s on s.sequencial_pedido = vp.sequencial_pedido
      join kaldo_nfe.nota_fiscal f on f.id_nota_fiscal = s.id_nota_fiscal
     where vp.id_cte_viagem_pedido = c.id_cte_viagem_pedido or vp.id_cte = c.id_cte
     order by f.id_nota_fiscal
     limit 1) n on true
 where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 1)
   and coalesce(n.situacao, ' ') <> 'A'
 order by c.numero_documento, c.id_cte)";

} // namespace

TFormaEmissao formaEmissaoCTe(int indiceCombo, const QString &motivoContingencia)
{
    TFormaEmissao f;
    switch (indiceCombo) {
    case 1: f.codigo = 5; f.descricao = QStringLiteral("FS-DA"); break;
    case 2: f.codigo = 7; f.descricao = QStringLiteral("SVC-RS"); break;
    case 3: f.codigo = 8; f.descricao = QStringLiteral("SVC-SP"); break;
    default: f.codigo = 1; f.descricao = QStringLiteral("Normal"); break;
    }
    f.MotivoContingencia = motivoContingencia;
    return f;
}

TStatusServicoCTe lerStatusServicoCTe(const QString &retorno)
{
    using namespace TextoRetorno;
    TStatusServicoCTe s;
    QString texto = aposMarcador(retorno, QStringLiteral("AMBIENTE="));
    s.ambiente = semSeparadores(antesDoMarcador(texto, QStringLiteral("MODOATUAL")));

    texto = aposMarcador(texto, QStringLiteral("MODOATUAL="));
    const QString inicio = UpperAscii(texto.left(10));
    int tamanho = 10;
    if (inicio.contains(QLatin1String("NORMAL")))
        tamanho = 6;
    else if (inicio.contains(QLatin1String("FSDA")))
        tamanho = 4;
    else if (inicio.contains(QLatin1String("SVCRS")) || inicio.contains(QLatin1String("SVCSP")))
        tamanho = 5;
    s.modo = texto.left(tamanho).trimmed();

    texto = aposMarcador(texto, QStringLiteral("SCAN="), 4);
    s.scan = semSeparadores(antesDoMarcador(texto, QStringLiteral("NORMAL=")));
    texto = aposMarcador(texto, QStringLiteral("NORMAL="), 4);
    s.sefaz = semSeparadores(antesDoMarcador(texto, QString::fromUtf8("[Estatística]")));
    return s;
}

int posicaoModoCTe(const QString &modo)
{
    static const QStringList palavras = {QStringLiteral("Normal"), QStringLiteral("FSDA"), QStringLiteral("SVCRS"),
                                         QStringLiteral("SVCSP")};
    return int(palavras.indexOf(modo));
}

bool cteForaDaSituacaoOuAberto(const QString &situacao)
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kSqlForaDaSituacao));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(situacao);
    q.Open();
    return q.FieldByName(QStringLiteral("quantidade")).AsInteger() > 0;
}

QStringList ctesComNFeNaoAutorizada()
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kSqlNotaPorCte));
    q.Open();
    QStringList lista;
    for (q.First(); !q.Eof(); q.Next())
        lista << QCoreApplication::translate("TEnvioCTe", "CTe ") + q.FieldByName(QStringLiteral("numero_cte")).AsString() + QCoreApplication::translate("TEnvioCTe", " - NFe ")
                     + q.FieldByName(QStringLiteral("numero_nfe")).AsString();
    return lista;
}

TEnvioCTe::TEnvioCTe(ManagerClient &manager, Log exibirLog)
    : m_manager(manager), m_log(std::move(exibirLog)), m_gerador(m_log)
{
    numeracaoAutomatica = [this](const QString &tipo) { return numeracaoDoManager(tipo); };
    m_formaEmissao.SQL.Add(QStringLiteral(
        "/*PRG# 9039*/ update kaldo_fis.cte set forma_emissao = cast(:codigo as smallint),"
        " contingencia_data = case when cast(:codigo as smallint) = 5 then kaldo.sysdate() end,"
        " contingencia_justificativa = case when cast(:codigo as smallint) = 5 then cast(:justificativa as text) end"
        " where id_cte = :id_cte"));
    m_processamento.SQL.Add(QStringLiteral(
        "/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'P', usuario_transmissao = trim(upper(session_user))"
        " where id_cte = :id_cte"));
    m_xml.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set arquivo_cte = :xml where id_cte = :id_cte"));
    m_xmlSeVazio.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set arquivo_cte = :xml"
                                        " where id_cte = :id_cte and coalesce(arquivo_cte, '') = ''"));
    m_autorizada.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'A', data_autorizacao = %1,"
                                        " numero_protocolo = :protocolo where id_cte = :id_cte")
                             .arg(QLatin1String(kDataManager)));
    m_denegado.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'G' where id_cte = :id_cte"));
    m_cancelarFiscalDenegado.SQL.Add(
        QStringLiteral("/*PRG# 9039*/ select kaldo_fis_pkg_cte.cancelar_cte(:id_cte, kaldo.sysdate(), 'G')"));
    m_cancelado.SQL.Add(QStringLiteral("/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'C', xml_cancelamento = :xml,"
                                       " data_cancelamento = %1 where id_cte = :id_cte")
                            .arg(QLatin1String(kDataManager)));
    m_cancelarFiscalCancelado.SQL.Add(
        QStringLiteral("/*PRG# 9039*/ select kaldo_fis_pkg_cte.cancelar_cte(:id_cte, kaldo.sysdate(), 'C')"));
    m_digitacao.SQL.Add(QStringLiteral(
        "/*PRG# 9039*/ update kaldo_fis.cte set situacao = 'D', forma_emissao = 1 where id_cte = :id_cte"));
    m_habilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode()"));
    m_desabilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode()"));
}

int TEnvioCTe::PrepareCount() const
{
    int total = m_gerador.PrepareCount();
    for (const TQuery *q : {&m_formaEmissao, &m_processamento, &m_xml, &m_xmlSeVazio, &m_autorizada, &m_denegado,
                            &m_cancelarFiscalDenegado, &m_cancelado, &m_cancelarFiscalCancelado, &m_digitacao})
        total += q->PrepareCount();
    return total;
}

QString TEnvioCTe::numeracaoDoManager(const QString &tipo)
{
    const QString resposta = m_manager.get(QStringLiteral("/ManagerAPIWeb/") + tipo.toLower() + QStringLiteral("/modo?GetConfig=1"));
    for (const QString &linha : linhas(resposta)) {
        const int eq = linha.indexOf(QLatin1Char('='));
        if (eq > 0 && linha.left(eq) == QLatin1String("NumeroAutomatico"))
            return linha.mid(eq + 1);
    }
    return {};
}

// A plain block: the update and its commit.
void TEnvioCTe::executar(TQuery &q, const QString &lead)
{
    try {
        TTransaction transaction(q.Database());
        q.ExecSQL();
        transaction.Commit();
    } catch (const std::exception &e) {
        throw Exception(lead + MessageOf(e));
    }
}

void TEnvioCTe::emModoReplicacao(TQuery &q, TQuery *depois)
{
    TDatabase &db = q.Database();
    try {
        TTransaction transaction(db);
        m_habilitarReplicacao.ExecSQL();
        q.ExecSQL();
        m_desabilitarReplicacao.ExecSQL();
        if (depois)
            depois->ExecSQL();
        transaction.Commit();
    } catch (...) {
        // The rollback undoes the switch with the update; when the failure
        // came inside a transaction of the caller the switch is put off here.
        try {
            if (!db.InFailedTransaction())
                m_desabilitarReplicacao.ExecSQL();
        } catch (...) {
        }
        throw;
    }
}

void TEnvioCTe::setarFormaEmissaoCTe(TCTe &te)
{
    te.descricaoFormaEmissao = formaEmissao.descricao;
    m_formaEmissao.ParamByName(QStringLiteral("codigo")).SetAsInteger(formaEmissao.codigo);
    m_formaEmissao.ParamByName(QStringLiteral("justificativa")).SetAsString(formaEmissao.MotivoContingencia);
    m_formaEmissao.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(te.id_cte);
    executar(m_formaEmissao, QCoreApplication::translate("TEnvioCTe", "Problemas ao setar a forma de Emissão do CTe! "));
}

void TEnvioCTe::setarSituacaoCTeProcessamento(qlonglong idCte)
{
    m_processamento.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    executar(m_processamento, QCoreApplication::translate("TEnvioCTe", "Problemas ao setar a CTe em processamento\r"));
}

void TEnvioCTe::setarSituacaoCTeAutorizada(const TRetornoManager &r)
{
    if (r.situacao != QLatin1String("A"))
        return;
    m_autorizada.ParamByName(QStringLiteral("data")).SetAsString(r.dataAutorizacao);
    m_autorizada.ParamByName(QStringLiteral("protocolo")).SetAsString(r.protocolo);
    m_autorizada.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(qlonglong(r.id_documento));
    executar(m_autorizada, QCoreApplication::translate("TEnvioCTe", "Problemas ao setar a CTe para Autorizada\r"));
}

void TEnvioCTe::setarSituacaoCTeDenegado(qlonglong idCte)
{
    m_denegado.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    m_cancelarFiscalDenegado.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    try {
        emModoReplicacao(m_denegado, &m_cancelarFiscalDenegado);
    } catch (const std::exception &e) {
        throw Exception(QCoreApplication::translate("TEnvioCTe", "Problemas ao setar a CTe para Denegada\r") + MessageOf(e));
    }
}

void TEnvioCTe::setarSituacaoCTeCancelado(qlonglong idCte, const QString &chave, const QString &tipo)
{
    try {
        const TRetornoManager consulta = consultarCTe(chave, idCte);
        m_cancelado.ParamByName(QStringLiteral("xml")).SetAsString(consultarXMLCancelamentoCTe(chave));
        m_cancelado.ParamByName(QStringLiteral("data")).SetAsString(consulta.dataCancelamento);
        m_cancelado.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
        m_cancelarFiscalCancelado.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
        emModoReplicacao(m_cancelado, tipo == QLatin1String("R") ? &m_cancelarFiscalCancelado : nullptr);
    } catch (const std::exception &e) {
        throw Exception(QCoreApplication::translate("TEnvioCTe", "Problemas ao setar a CTe Cancelado\r") + MessageOf(e));
    }
}

void TEnvioCTe::setarSituacaoCTeDigitacao(qlonglong idCte)
{
    m_digitacao.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(idCte);
    executar(m_digitacao, QCoreApplication::translate("TEnvioCTe", "Problemas ao setar a CTe em digitação\r"));
}

void TEnvioCTe::gravarXMLCTe(const TRetornoManager &r)
{
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = m_manager.get(QStringLiteral("/ManagerAPIWeb/cte/xml?ChaveNota=") + ManagerClient::valor(r.chaveAcesso));
            if (ManagerClient::validaExceptionSemRetornarExcecao(xml))
                xml = QStringLiteral("  ");
        } catch (const std::exception &) {
            xml.clear();
        }
    }
    if (xml.isEmpty())
        return;
    // The blanks of an EXCEPTION answer mark an XML the manager did not
    // give; they never overwrite one stored before (a CT-e back in
    // processing after a refused cancellation keeps its authorised XML).
    TQuery &q = xml.trimmed().isEmpty() ? m_xmlSeVazio : m_xml;
    q.ParamByName(QStringLiteral("xml")).SetAsString(xml);
    q.ParamByName(QStringLiteral("id_cte")).SetAsLargeInt(qlonglong(r.id_documento));
    executar(q, QCoreApplication::translate("TEnvioCTe", "Problemas ao setar o XML no CTe!\r"));
}

QString TEnvioCTe::consultarXMLCancelamentoCTe(const QString &chave)
{
    try {
        const QString resposta = m_manager.get(
            QStringLiteral("/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=")
            + ManagerClient::valor(chave));
        m_manager.validaException(resposta);
        QString xml = resposta.mid(9);
        const QString fim = QStringLiteral("</procEventoCTe>");
        const int at = xml.indexOf(fim);
        if (at >= 0)
            xml.truncate(at + fim.size());
        return xml;
    } catch (const std::exception &) {
        return {};
    }
}

void TEnvioCTe::descartarCTe(const QString &chave)
{
    try {
        const QString resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/cte/descarta"),
                                                      {{QStringLiteral("chaveNota"), chave}}, true);
        m_manager.validaException(resposta);
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        // The manager no longer has the CT-e: nothing left to discard.
        if (texto.contains(QStringLiteral("não foi encontrad")))
            return;
        throw Exception(QCoreApplication::translate("TEnvioCTe", "Problemas ao descartar CTe do Manager e-Doc!") + texto);
    }
}

TRetornoManager TEnvioCTe::consultarCTe(const QString &chave, qlonglong idCte)
{
    const QString resposta = m_manager.get(QStringLiteral("/ManagerAPIWeb/cte/consulta?limite=1&Campos=") + kCamposConsulta
                                           + QStringLiteral("&Filtro=chave=") + ManagerClient::valor(chave));
    return lerRetornoConsulta(resposta, double(idCte), m_manager.delimitador(), TAbaEdoc::CTe, descricaoSituacao);
}

TRetornoManager TEnvioCTe::obterRetornoManager(qlonglong idCte, const QString &chave, const QString &modo, bool consultar,
                                               const QString &retorno)
{
    try {
        TRetornoManager r = consultar ? consultarCTe(chave, idCte)
                                      : lerRetornoConsulta(retorno, double(idCte), m_manager.delimitador(), TAbaEdoc::CTe,
                                                           descricaoSituacao);
        r.id_documento = double(idCte);
        aplicarRetornoContingencia(r, modo, consultar ? r.retorno_completo : retorno);
        return r;
    } catch (const std::exception &e) {
        throw Exception(QCoreApplication::translate("TEnvioCTe", "Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") + MessageOf(e));
    }
}

void TEnvioCTe::aplicarRetornoCTe(const TRetornoManager &r, bool descartar)
{
    gravarXMLCTe(r);
    const qlonglong id = qlonglong(r.id_documento);
    if (r.situacao == QLatin1String("A"))
        setarSituacaoCTeAutorizada(r);
    else if (r.situacao == QLatin1String("G"))
        setarSituacaoCTeDenegado(id);
    else if (r.situacao == QLatin1String("C"))
        setarSituacaoCTeCancelado(id, r.chaveAcesso, QStringLiteral("R"));
    else if (r.situacao == QLatin1String("P"))
        setarSituacaoCTeProcessamento(id);
    else if (r.situacao == QLatin1String("D") && descartar) {
        descartarCTe(r.chaveAcesso);
        setarSituacaoCTeDigitacao(id);
    }
}

void TEnvioCTe::exibirRetornoCTe(const TRetornoManager &r)
{
    const QString &s = r.situacao;
    const QString inicio = QCoreApplication::translate("TEnvioCTe", "CTe: ") + r.numero_documento + QCoreApplication::translate("TEnvioCTe", " : Resultado: ");
    if (s == QLatin1String("C") || (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("FS-DA"))) {
        m_log(inicio + r.descricaoRetorno, kSucesso);
        return;
    }
    const QString texto = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        m_log(texto, kFalha);
    else if (s == QLatin1String("A"))
        m_log(texto, kSucesso);
    else
        m_log(texto, kPasso);
}

bool TEnvioCTe::prepararCTe(TCTe &te, const QString &rotulo)
{
    if (!m_gerador.validaTagsCTe(rotulo, te.id_cte))
        return false;
    setarFormaEmissaoCTe(te);
    setarSituacaoCTeProcessamento(te.id_cte);
    m_gerador.gerarCTe(te);
    return true;
}

TRetornoManager TEnvioCTe::enviarLoteCTe(TDataSet &selecao, const QList<qlonglong> &ordemGrade)
{
    try {
        if (numeracaoAutomatica && numeracaoAutomatica(QStringLiteral("CTE")) == QLatin1String("1"))
            throw Exception(QCoreApplication::translate("TEnvioCTe", "Atenção! Operação não permitida!\r    O ducumento CT-e "
                                                                     "está com numeração\r      automática ativa no ManagerEdoc."));
        if (versaoCteModal.trimmed() == QLatin1String("4.00"))
            return enviarUmAUm(selecao, ordemGrade);
        return enviarEmLote(selecao);
    } catch (const std::exception &e) {
        throw Exception(MessageOf(e));
    }
}

TRetornoManager TEnvioCTe::enviarEmLote(TDataSet &selecao)
{
    m_log(QCoreApplication::translate("TEnvioCTe", "Montando lote de envio CTe..."), kPasso);
    QStringList cabecalho;
    const qlonglong lote = m_gerador.gerarNumeroLoteCTe(cabecalho, versaoCteModal);
    TTX2Lote batch(cabecalho);
    int adicionados = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TCTe te;
        te.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE")).AsLargeInt();
        const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
        if (!prepararCTe(te, numero))
            continue;
        batch.AddBlock(te.CTe);
        m_log(QCoreApplication::translate("TEnvioCTe", "CTe ") + numero + QCoreApplication::translate("TEnvioCTe", " adicionado ao lote."), kPasso);
        ++adicionados;
    }
    TRetornoManager ultimo;
    if (adicionados == 0)
        return ultimo;

    m_log(QCoreApplication::translate("TEnvioCTe", "Enviando Lote...aguardando retorno da SEFAZ"), kPasso);
    const QString resposta =
        m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/cte/envia"), {{QStringLiteral("arquivo"), batch.Text()}}, true);
    m_manager.validaException(resposta);
    const QString consulta = m_manager.get(QStringLiteral("/ManagerAPIWeb/cte/consulta?Campos=") + kCamposConsultaLote
                                           + QStringLiteral("&Visao=TspdCTe&Filtro=lote=") + QString::number(lote));

    // The answer lines find their CT-e by its key.
    selecao.Close();
    selecao.Open();
    QHash<QString, qlonglong> porChave;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString chave = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
        if (!chave.isEmpty() && !porChave.contains(chave))
            porChave.insert(chave, selecao.FieldByName(QStringLiteral("ID_CTE")).AsLargeInt());
    }
    const QString &delim = m_manager.delimitador();
    for (const QString &linha : linhas(consulta)) {
        try {
            const QString chave = delim.isEmpty() ? QString() : linha.section(delim, 1, 1);
            const auto it = porChave.constFind(chave);
            if (it == porChave.constEnd())
                continue;
            const TRetornoManager r = obterRetornoManager(*it, chave, formaEmissao.descricao, false, linha);
            aplicarRetornoCTe(r, false);
            exibirRetornoCTe(r);
            ultimo = r;
        } catch (const std::exception &e) {
            m_log(MessageOf(e), kFalha);
        }
    }
    return ultimo;
}

TRetornoManager TEnvioCTe::enviarUmAUm(TDataSet &selecao, const QList<qlonglong> &ordemGrade)
{
    TRetornoManager ultimo;
    // Each row of the grid finds its CT-e of the selection by its id.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    }
    const IndiceIdLinha indice(selecao, selecao.FieldByName(QStringLiteral("ID_CTE")).Index());
    for (qlonglong id : ordemGrade) {
        const int linha = indice.linha(id);
        if (linha < 0)
            continue;
        selecao.SetRecNo(linha);
        TCTe te;
        te.id_cte = id;
        const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
        const QString chave = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString();
        // A CT-e the checks keep out is not posted: an empty document would
        // be refused and end the send for the CT-e after it.
        if (!prepararCTe(te, chave))
            continue;
        TTX2Lote documento;
        documento.AddBlock(te.CTe);
        m_log(QCoreApplication::translate("TEnvioCTe", "CTe ") + numero + QCoreApplication::translate("TEnvioCTe", " enviado a SEFAZ."), kPasso);
        m_log(QCoreApplication::translate("TEnvioCTe", "CTe ") + numero + QCoreApplication::translate("TEnvioCTe", " aguardando retorno da SEFAZ"), kPasso);
        const QString resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/cte/envia"),
                                                      {{QStringLiteral("arquivo"), documento.Text()}}, true);
        m_manager.validaException(resposta);
        const TRetornoManager r = consultarCTe(te.chave_acesso, id);
        if (r.situacao == QLatin1String("A")) {
            try {
                aplicarRetornoCTe(r, false);
                exibirRetornoCTe(r);
                m_log(QString(), kPasso);
            } catch (const std::exception &e) {
                m_log(MessageOf(e), kFalha);
            }
        }
        ultimo = r;
    }
    return ultimo;
}

bool TEnvioCTe::verificaParalisacaoSefaz(const QString &retorno)
{
    const bool paralisado = UpperAscii(retorno).contains(QLatin1String("PARALISADO"));
    if (paralisado && retorno.contains(QLatin1String("108"))) {
        m_log(QCoreApplication::translate("TEnvioCTe", "SEFAZ: Serviço paralizado Momentaneamente"), kFalha);
        return true;
    }
    if (paralisado && retorno.contains(QLatin1String("109"))) {
        m_log(QCoreApplication::translate("TEnvioCTe", "SEFAZ: Serviço paralizado sem Previsão"), kFalha);
        return true;
    }
    return false;
}

TRetornoManager TEnvioCTe::resolverCTe(qlonglong idCte, const QString &chave)
{
    TRetornoManager r;
    try {
        m_log(QCoreApplication::translate("TEnvioCTe", "Consultando CTe ..."), kPasso);
        r = consultarCTe(chave, idCte);
        static const QStringList pendentes = {QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                              QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
        if (!pendentes.contains(r.situacao)) {
            if (r.descricaoRetorno.isEmpty())
                r.descricaoRetorno = QCoreApplication::translate("TEnvioCTe", "CTe Resolvido, faça as correções e transmita novamente");
        } else {
            QString resposta;
            try {
                m_log(QCoreApplication::translate("TEnvioCTe", "Setando parâmetros ..."), kPasso);
                m_log(QCoreApplication::translate("TEnvioCTe", "Resolvendo CTe..."), kPasso);
                resposta = m_manager.postCampos(QStringLiteral("/ManagerAPIWeb/cte/resolve"),
                                                {{QStringLiteral("chaveNota"), chave}}, true);
                if (verificaParalisacaoSefaz(resposta))
                    throw Exception(resposta);
                m_manager.validaException(resposta);
            } catch (const std::exception &e) {
                // The manager did not know the CT-e: nothing to discard.
                if (!MessageOf(e).contains(QLatin1String("EspdManCTeHandleNotFoundException")))
                    descartarCTe(chave);
                setarSituacaoCTeDigitacao(idCte);
                throw;
            }
            r = obterRetornoManager(idCte, chave, QString(), true, resposta);
        }
        m_log(QCoreApplication::translate("TEnvioCTe", "Processando retorno..."), kPasso);
        aplicarRetornoCTe(r, true);
        exibirRetornoCTe(r);
    } catch (const std::exception &e) {
        m_log(MessageOf(e), kFalha);
    }
    return r;
}
