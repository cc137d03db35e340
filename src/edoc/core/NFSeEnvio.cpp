/*
 * Builds the TX2 text of service notes, sends them to the manager as one batch and writes the
 * status it answers back to each note. A note is moved from D to P before its text is built; the
 * answer is then read line by line, each handle is resolved and consulted, and the consult's line
 * decides the next status. Notes left in P are settled later by a separate pass that only
 * consults. Status writes go through the invoice sender, with its error for a changed note
 * reworded for service notes. The company's city picks one of two layouts.
 */
#include "edoc/core/NFSeEnvio.h"
#include "edoc/core/ConsultasTX2.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "edoc/core/TX2Writer.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSet.h"

#include <QCoreApplication>
#include <QRegularExpression>

using ConsultasTX2::Fechar;
using ConsultasTX2::sql;

namespace {

QString tr(const char *texto)
{
    return QCoreApplication::translate("TEnvioNFSe", texto);
}

// Log colours: black for progress steps, red for failures.
const QColor kPasso(0, 0, 0);
const QColor kFalha(255, 0, 0);

// The order is a contract: lerRetornoNFSe reads the answer by position, from nprotocolo at 0 to
// nprotcanc at 10. A field added, removed or moved here needs the same change in its indexes.
const QString kCamposConsulta = QStringLiteral(
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc");
// Computed from the list above, so the legibility check follows any change to the fields. It has
// to stay below kCamposConsulta, because globals of one source file are initialised in the order
// they are defined.
const int kDelimitadoresConsulta = delimitadoresDaConsulta(kCamposConsulta);
// What separates the pairs of the print data, in one TX2 value.
constexpr QChar kDelimitadorDadosImpressao = QLatin1Char('|');

// The print data: the note's receivable titles through its outgoing note,
// and the observations of the note's first outgoing note (the generic
// layout's last pair of the print data). The pairs are joined by the
// builder, each typed value checked.
const char *const kSqlDadosImpressao = R"(/*PRG# 9036*/
select count(t.sequencial_titulo_receber) titulos,
       coalesce(max(t.numero_titulo), '') numero_fatura,
       case when count(t.sequencial_titulo_receber) > 0
            then coalesce(kaldo_nfe.numero_texto(sum(t.valor), 2), '') end valor_total,
       case when count(t.sequencial_titulo_receber) = 1
            then coalesce(to_char(max(t.data_vencimento), 'DD/MM/YYYY'), '') else 'Parcelado' end vencimento,
       case when count(t.sequencial_titulo_receber) > 0
            then coalesce(kaldo.extenso(sum(t.valor)), '') end valor_extenso,
       coalesce(max(c.endereco), '') endereco_cobranca,
       (select x.observacoes_corpo from kaldo_mat.nota_saida x
         where x.id_nota_fiscal = cast(:id_nota_fiscal as bigint)
         order by x.sequencial_nota_saida limit 1) observacoes
  from kaldo_mat.nota_saida ns
  join kaldo_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = ns.sequencial_nota_saida
  join kaldo_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber
  left join lateral (select coalesce(nullif(cl.endereco_cobranca, ''), cl.endereco) endereco
                       from kaldo_fin.cliente cl where cl.codigo_cliente = t.codigo_cliente
                      limit 1) c on true
 where ns.id_nota_fiscal = cast(:id_nota_fiscal as bigint))";

// Sums and highest values over the note's service items.
const char *const kServicos = R"(
  left join lateral (
        select round(sum(i.base_pis * i.aliquota_pis / 100), 2) valor_pis,
               round(sum(i.base_cofins * i.aliquota_cofins / 100), 2) valor_cofins,
               round(sum(i.valor_total * si.aliquota_csll / 100), 2) valor_csll,
               round(sum(i.valor_total * si.aliquota_irrf / 100), 2) valor_irrf,
               round(sum(i.valor_total * si.aliquota_inss / 100), 2) valor_inss,
               sum(i.quantidade) quantidade, max(i.descricao) descricao, max(i.valor_unitario) valor_unitario,
               max(si.aliquota_iss) aliquota_iss, max(si.codigo_natureza_operacao) natureza
          from kaldo_nfe.item_nota i
          join kaldo_mat.item_nota_servico si on si.id_item_nota_servico = i.id_item_nota_servico
         where i.id_nota_fiscal = v.id_nota_fiscal) s on true
  left join lateral (select x.codigo_atividade_servico, x.observacoes_corpo from kaldo_mat.nota_saida x
                      where x.id_nota_fiscal = v.id_nota_fiscal order by x.sequencial_nota_saida limit 1) ns on true
  left join kaldo_nfe.parametros p on p.codigo_empresa = v.codigo_empresa
  left join kaldo_ven.entidade d on d.id_entidade = v.id_entidade_dest)";

// The generic layout (companies outside Birigui). The last column is the key.
const char *const kSqlTags = R"(/*PRG# 9036*/
select v.numero_documento "NumeroRps", v.serie "SerieRps",
       to_char(v.data_emissao, 'YYYY-MM-DD"T"HH24:MI:SS') "DataEmissao",
       6 "TipoTributacao", v.codigo_municipio_emit "CodigoCidadePrestacao",
       v.nome_dest "RazaoSocialTomador", v.endereco_dest "EnderecoTomador", v.numero_dest "NumeroTomador",
       v.municipio_dest "DescricaoCidadeTomador", v.codigo_municipio_dest "CodigoCidadeTomador", v.uf_dest "UfTomador",
       v.pais_dest "PaisTomador", v.fone_dest "TelefoneTomador", v.cep_dest "CepTomador", v.bairro_dest "BairroTomador",
       v.cnpj_cpf_dest "CpfCnpjTomador", v.ie_dest "InscricaoEstadualTomador",
       case when p.identificacao_ambiente_nfe = 2 then '555555' else e.inscricao_municipal end
         "InscricaoMunicipalPrestador",
       v.nome_emit "razaoSocialPrestador", ns.codigo_atividade_servico "CodigoTributacaoMunicipio",
       d.inscricao_municipal "InscricaoMunicipalTomador",
       kaldo_nfe.numero_texto(s.valor_pis, 2) "ValorPis", kaldo_nfe.numero_texto(s.valor_cofins, 2) "ValorCofins",
       kaldo_nfe.numero_texto(s.valor_csll, 2) "ValorCsll", kaldo_nfe.numero_texto(s.valor_irrf, 2) "ValorIr",
       kaldo_nfe.numero_texto(s.valor_inss, 2) "ValorInss",
       kaldo_nfe.numero_texto(s.quantidade, 4) "QuantidadeServicos", s.descricao "DiscriminacaoServico",
       kaldo_nfe.numero_texto(s.valor_unitario, 2) "ValorUnitarioServico",
       kaldo_nfe.numero_texto(s.aliquota_iss, 4) "AliquotaISS", 2 "IssRetido", v.id_nota_fiscal "idIntegracao",
       cast(:dados_impressao as text) "dadosimpressao",
       v.id_nota_fiscal
  from kaldo_nfe.vw_nfe2 v
  join kaldo_fis.empresa e on e.codigo_empresa = v.codigo_empresa and upper(coalesce(e.cidade, '')) <> 'BIRIGUI')";

// Birigui's layout. Oracle read the empty texts as null, so they write no line.
const char *const kSqlTagsBirigui = R"(/*PRG# 9036*/
select v.numero_documento "Numerort", v.serie "codigoseriert",
       to_char(v.data_emissao, 'DD/MM/YYYY') "DataEmissaoRT", 0 "NumeroNfd", v.serie "CodSerieDocumento",
       s.natureza "CodNaturezaOperacao", v.codigo_municipio_emit "CodigoCidade",
       case when p.identificacao_ambiente_nfe = 2 then '555555' else e.inscricao_municipal end
         "InscricaoMunicipalEmissor",
       to_char(v.data_emissao, 'DD/MM/YYYY') "DataEmissao",
       v.nome_dest "RazaoTomador", v.nome_dest "NomeFantasiaTomador", v.endereco_dest "EnderecoTomador",
       v.numero_dest "NumeroEnderecoTomador", v.municipio_dest "CidadeTomador", v.uf_dest "EstadoTomador",
       v.pais_dest "PaisTomador", v.fone_dest "FoneTomador", v.fone_dest "FaxTomador", v.cep_dest "CepTomador",
       v.bairro_dest "BairroTomador", e.email_financeiro "EmailTomador", v.tipo_pessoa_dest "tppessoa",
       v.cnpj_cpf_dest "CpfCnpjTomador", v.ie_dest "InscricaoEstadualTomador",
       d.inscricao_municipal "InscricaoMunicipalTomador", ns.observacoes_corpo "Observacao",
       null::text "RazaoTransportadora", null::text "CpfCnpjTransportadora", null::text "EnderecoTransportadora",
       kaldo_nfe.numero_texto(s.valor_pis, 2) "Pis", kaldo_nfe.numero_texto(s.valor_cofins, 2) "Cofins",
       kaldo_nfe.numero_texto(s.valor_csll, 2) "Csll", kaldo_nfe.numero_texto(s.valor_irrf, 2) "Irrf",
       kaldo_nfe.numero_texto(s.valor_inss, 2) "Inss", null::text "DescDeducoesConstrucao",
       0 "TotalDeducoesConstrucao", 'True' "TributadoNoMunicipio",
       cast(:dados_impressao as text) "DADOSIMPRESSAO", v.id_nota_fiscal "idIntegracao", v.id_nota_fiscal
  from kaldo_nfe.vw_nfe2 v
  join kaldo_fis.empresa e on e.codigo_empresa = v.codigo_empresa and upper(coalesce(e.cidade, '')) = 'BIRIGUI')";

// Kept apart because it must come after the joins of kServicos, which both layouts share; v is the
// note view named in each layout's own from clause.
const char *const kWhereNota = "\n where v.id_nota_fiscal = cast(:id_nota_fiscal as bigint)";

// The window count repeats the number of titles on each row, so the caller can decide from the
// first row: three titles give three rows, each with cont = 3. The order ends with the title's key
// so that equal dates and numbers still come out in a fixed order.
const char *const kSqlFatura = R"(/*PRG# 9036*/
select kaldo_nfe.numero_texto(t.valor, 2) valor, t.numero_titulo numero,
       to_char(t.data_vencimento, 'DD/MM/YYYY') vencimento, count(*) over () cont
  from kaldo_mat.nota_saida ns
  join kaldo_fin.relacionamento_titulo_receber r on r.sequencial_nota_saida = ns.sequencial_nota_saida
  join kaldo_fin.titulo_receber t on t.sequencial_titulo_receber = r.sequencial_titulo_receber
 where ns.id_nota_fiscal = cast(:id_nota_fiscal as bigint)
 order by t.data_vencimento, t.numero_titulo, t.sequencial_titulo_receber)";

// The last column, ImpostoRetido, is the writer's key column: not written.
const char *const kSqlItensBirigui = R"(/*PRG# 9036*/
select kaldo_nfe.numero_texto(i.quantidade, 4) "Quantidade", i.descricao "Descricao",
       si.codigo_atividade "Codatividade", kaldo_nfe.numero_texto(i.valor_unitario, 2) "ValorUnitario",
       kaldo_nfe.numero_texto(si.aliquota_iss, 4) "Aliquota", si.imposto_retido "ImpostoRetido"
  from kaldo_nfe.item_nota i
  join kaldo_mat.item_nota_servico si on si.id_item_nota_servico = i.id_item_nota_servico
 where i.id_nota_fiscal = cast(:id_nota_fiscal as bigint)
 order by si.sequencial_item_nota_servico, i.id_item_nota)";

// The answer's lines, empty ones kept (unlike linhasDaResposta): an empty
// handle ends the reading.
QStringList linhasComVazias(const QString &texto)
{
    // The pair \r\n comes first in the pattern, or a Windows line end would count as two breaks
    // and give a false empty line. "a\r\nb\r\n" gives "a", "b" and a last empty string. Even an
    // empty text gives one element.
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// Returns what stands between the marker, found without regard to case, and the next closing
// parenthesis.
QString textoEntre(const QString &texto, const QString &inicio)
{
    const qsizetype at = texto.indexOf(inicio, 0, Qt::CaseInsensitive);
    // A missing marker gives an empty text, not an error, so the caller ends up consulting with an
    // empty value.
    if (at < 0)
        return {};
    const qsizetype de = at + inicio.size();
    const qsizetype ate = texto.indexOf(QLatin1Char(')'), de);
    // Without a closing parenthesis the rest of the text is taken: for the marker "rps(", both
    // "RPS(123) x" and "RPS(123" give "123".
    return ate < 0 ? texto.mid(de) : texto.mid(de, ate - de);
}

// The manager's answer as the log line shows it: the status the note was
// given, then the manager's text where it explains a refusal (its text for
// an authorised or cancelled note may be from before that status).
TRetornoManager comSituacaoGravada(TRetornoManager r)
{
    // A status without a caption leaves the answer as it came, so the manager's own text is still
    // shown.
    const QString legenda = descricaoSituacao(r.situacao);
    if (legenda.isEmpty())
        return r;
    const QString motivo = r.descricaoRetorno.trimmed();
    // The reason is added only when it says more than the caption: not when it is blank, repeats
    // the status itself or repeats the caption in other case. With caption X and reason Y the log
    // shows "X - Y"; for A and C it shows X alone.
    const bool explica = !motivo.isEmpty() && motivo != r.situacao && motivo.compare(legenda, Qt::CaseInsensitive) != 0
                         && r.situacao != QLatin1String("A") && r.situacao != QLatin1String("C");
    r.descricaoRetorno = explica ? legenda + QStringLiteral(" - ") + motivo : legenda;
    return r;
}

} // namespace

// Ignores case but compares the whole name, so surrounding spaces would make it differ. Each tag
// query applies the same test to the company's registered city: the city in parametros must agree
// with it, or the chosen query returns no row and the RPS block gets no note tags.
bool cidadeBirigui(const QString &cidade)
{
    return cidade.toUpper() == QLatin1String("BIRIGUI");
}

// Turns one consult line into the answer record by field position, following kCamposConsulta. A
// short line is no error here, as absent fields read as empty; callers that need a whole line
// check it with consultaLegivel first.
TRetornoManager lerRetornoNFSe(const QString &linha, const QString &delimitador)
{
    // Line ends are cut from a copy, or they would stick to the last field, the cancellation
    // protocol; retorno_completo still gets the line as received.
    QString texto = linha;
    while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r')))
        texto.chop(1);
    // An empty delimiter is handled apart because QString::split with an empty separator cuts
    // between characters; here the whole line becomes field 0 instead.
    const QStringList campos = delimitador.isEmpty() ? QStringList{texto} : texto.split(delimitador);
    const auto campo = [&campos](int i) { return i < campos.size() ? campos.at(i) : QString(); };
    TRetornoManager r;
    r.protocolo = campo(0);
    r.chaveAcesso = campo(1);
    r.descricaoRetorno = campo(2);
    // The reason is passed along with the raw status, so field 2 has to be read before this call.
    r.situacao = mapearSituacao(campo(3), r.descricaoRetorno, false, TAbaEdoc::NFSe);
    r.descricaoSituacao = r.situacao;
    r.eMailEnviado = campo(4);
    r.destinatariosEmail = campo(5);
    r.dataCancelamento = campo(6);
    r.dataAutorizacao = campo(7);
    r.numero_documento = campo(8);
    r.serie_documento = campo(9);
    r.protocoloCancelamento = campo(10);
    r.retorno_completo = linha;
    // Field 1 is the integration id, which the tag queries fill with id_nota_fiscal, so it leads
    // straight back to the note. Text that is no whole number converts to 0.
    if (!r.chaveAcesso.isEmpty())
        r.id_documento = double(r.chaveAcesso.trimmed().toLongLong());
    // Both words mean that the note goes back to typing. The change comes after descricaoSituacao
    // was set, so the description keeps the word while situacao carries the letter that
    // aplicarRetorno tests.
    const QString palavra = r.situacao.toUpper();
    if (palavra == QLatin1String("REGISTRADA") || palavra == QLatin1String("PENDENTE"))
        r.situacao = QStringLiteral("D");
    // Gives the log something to show when the manager sent no reason; comSituacaoGravada later
    // drops this text if it merely repeats the status or its caption.
    if (r.descricaoRetorno.isEmpty())
        r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

// Looks for the word NENHUM anywhere in the answer, in any case. Whatever lacks it counts as
// found, even an empty or an error answer, so callers run the manager's exception check first.
bool nfseEncontrada(const QString &retorno)
{
    return !retorno.toUpper().contains(QLatin1String("NENHUM"));
}

// Reads number and series from the manager's message about an RPS it already holds: "RPS(123)
// Série(1)" gives "123" and "1". A part that is not there comes back empty.
QPair<QString, QString> rpsDoTextoExistente(const QString &texto)
{
    return {textoEntre(texto, QStringLiteral("rps(")), textoEntre(texto, QStringLiteral("série("))};
}

TEnvioNFSe::TEnvioNFSe(ManagerClient &manager, Log exibirLog, TEnvioNFe &envioNFe)
    : m_manager(manager), m_log(std::move(exibirLog)), m_nfe(envioNFe), m_rota(manager, TiposDocumento::NFSe())
{
    sql(Q_DadosImpressaoNFSe, kSqlDadosImpressao);
    // The three parts must be joined in this order: columns and main tables, then the shared joins
    // that use the alias v, then the filter. Both layouts have the parameters id_nota_fiscal and
    // dados_impressao.
    Q_TagsNFSe.SQL.SetText(QString::fromUtf8(kSqlTags) + QString::fromUtf8(kServicos) + QLatin1String(kWhereNota));
    Q_TagsNFSeBirigui.SQL.SetText(QString::fromUtf8(kSqlTagsBirigui) + QString::fromUtf8(kServicos)
                                  + QLatin1String(kWhereNota));
    sql(Q_FaturaNFSe, kSqlFatura);
    sql(Q_ItensNFSeBirigui, kSqlItensBirigui);
}

// ---------------------------------------------------------------------------
// RPS block
// ---------------------------------------------------------------------------

QVariant TEnvioNFSe::dadosImpressaoNFSe(qlonglong idNota, QString *observacoes)
{
    // The statement aggregates without a group by, so it gives one row even for a note without
    // titles; titulos = 0 tells that case apart. For two titles of 100 and 50 the total is the
    // text of 150 and the due date reads "Parcelado".
    TQuery &q = Q_DadosImpressaoNFSe;
    Fechar fechar(q);
    q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(idNota);
    q.Open();
    const auto texto = [&q](const char *coluna) { return q.FieldByName(QLatin1String(coluna)).AsString(); };
    // Filled before the early return below, because the observations come from their own subquery
    // and exist whether or not the note has titles.
    if (observacoes)
        *observacoes = q.IsEmpty() ? QString() : texto("observacoes");
    // A null value, unlike a text of empty pairs, tells gerarNFSe that there are no titles to
    // print.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("titulos")).AsInteger() == 0)
        return {};
    return subcamposTX2({{QStringLiteral("NumeroFatura"), texto("numero_fatura")},
                         {QStringLiteral("ValorTotalLiquido"), texto("valor_total")},
                         {QStringLiteral("DataVencimentoFatura"), texto("vencimento")},
                         {QStringLiteral("PrestacaoServ"), QStringLiteral("xxxxx")},
                         {QStringLiteral("ValorExtenso"), texto("valor_extenso")},
                         {QStringLiteral("EndCobranca"), texto("endereco_cobranca")}},
                        kDelimitadorDadosImpressao);
}

// Rebuilds nota.NFe from nothing and then has it written to its file. The layouts differ in order
// as well as in tags: the generic one puts printer and e-mail lines inside the RPS block, while
// Birigui's closes the block after the printer and then adds invoices, services and, last, the
// e-mail lines. If the tag query finds no row, the block is still opened and closed, without the
// note's tags.
void TEnvioNFSe::gerarNFSe(TNFe &nota)
{
    nota.NFe.Clear();
    TTX2Lines &linhas = nota.NFe;
    linhas.Add(QStringLiteral("INCLUIRRPS"));
    QString observacoes;
    const QVariant dados = dadosImpressaoNFSe(nota.id_nota, &observacoes);
    const QString texto = dados.isNull() ? QString() : dados.toString();
    if (!cidadeBirigui(parametros.cidade)) {
        TQuery &q = Q_TagsNFSe;
        Fechar fechar(q);
        q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(nota.id_nota);
        // The value is the title data, or a single space when there is none, then the delimiter
        // and the observation pair. The observation is therefore always the last pair and never
        // the first thing in the value.
        q.ParamByName(QStringLiteral("dados_impressao"))
            .SetAsString((texto.isEmpty() ? QStringLiteral(" ") : texto) + kDelimitadorDadosImpressao
                         + subcamposTX2({{QStringLiteral("Observacao"), observacoes}}, kDelimitadorDadosImpressao));
        q.Open();
        if (!q.IsEmpty())
            adicionarCamposTX2(linhas, q, TNomesTX2::ComoInformados);
        gerarImpressoraEdoc(nota);
        gerarEmailNFSe(nota);
        linhas.Add(QStringLiteral("SALVARRPS"));
    } else {
        {
            TQuery &q = Q_TagsNFSeBirigui;
            Fechar fechar(q);
            q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(nota.id_nota);
            // No observation pair is added here, as this layout's query has its own Observacao
            // column.
            q.ParamByName(QStringLiteral("dados_impressao")).SetAsString(texto);
            q.Open();
            if (!q.IsEmpty())
                adicionarCamposTX2(linhas, q, TNomesTX2::ComoInformados);
        }
        gerarImpressoraEdoc(nota);
        linhas.Add(QStringLiteral("SALVARRPS"));
        {
            TQuery &q = Q_FaturaNFSe;
            Fechar fechar(q);
            q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(nota.id_nota);
            q.Open();
            // Invoice blocks are written only for two or more titles. A single title is already
            // described in the print data with its number and due date, whereas several appear
            // there only as "Parcelado": with cont = 1 nothing is written, with cont = 3 three
            // blocks are.
            if (!q.IsEmpty() && q.FieldByName(QStringLiteral("cont")).AsInteger() > 1) {
                for (q.First(); !q.Eof(); q.Next()) {
                    linhas.Add(QStringLiteral("INCLUIRFATURA"));
                    linhas.AddField(QStringLiteral("NumFatura"), q.FieldByName(QStringLiteral("numero")).AsString());
                    linhas.AddField(QStringLiteral("VencimentoFatura"), q.FieldByName(QStringLiteral("vencimento")).AsString());
                    linhas.AddField(QStringLiteral("ValorFatura"), q.FieldByName(QStringLiteral("valor")).AsString());
                    linhas.Add(QStringLiteral("SALVARFATURA"));
                }
            }
        }
        {
            TQuery &q = Q_ItensNFSeBirigui;
            Fechar fechar(q);
            q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(nota.id_nota);
            q.Open();
            // One block per service item, in the order of the item sequence. The whole row goes
            // through the tag writer, so a new column in kSqlItensBirigui becomes a tag, provided
            // it is not placed last.
            for (q.First(); !q.Eof(); q.Next()) {
                linhas.Add(QStringLiteral("INCLUIRSERVICO"));
                adicionarCamposTX2(linhas, q, TNomesTX2::ComoInformados);
                linhas.Add(QStringLiteral("SALVARSERVICO"));
            }
        }
        gerarEmailNFSe(nota);
    }
    // Comes last because the file has to hold the finished text, whichever layout built it.
    m_nfe.gerador().gravarArquivoTX2(nota);
}

void TEnvioNFSe::gerarImpressoraEdoc(TNFe &nota)
{
    // Without a configured printer the tag is left out altogether.
    if (!parametros.impressora.isEmpty())
        nota.NFe.AddField(QStringLiteral("IMPRESSORA"), parametros.impressora);
}

// The recipient's addresses go in the main line and the carrier's in blind copy. If only one of
// the two has addresses, it takes the main line, so a carrier alone becomes the recipient. With
// neither, subject and text are left out too.
void TEnvioNFSe::gerarEmailNFSe(TNFe &nota)
{
    const TEmailsNota emails = m_nfe.gerador().buscarEmailsNota(nota.id_nota);
    if (emails.destinatario.isEmpty() && emails.transportadora.isEmpty())
        return;
    const auto lista = [](const QStringList &enderecos) { return destinatariosTX2(enderecos, QLatin1Char(';')); };
    TTX2Lines &linhas = nota.NFe;
    if (!emails.destinatario.isEmpty() && !emails.transportadora.isEmpty()) {
        linhas.Add(QStringLiteral("EmailDestinatario=") + lista(emails.destinatario));
        linhas.Add(QStringLiteral("EmailCCo=") + lista(emails.transportadora));
    } else {
        linhas.Add(QStringLiteral("EmailDestinatario=")
                   + lista(emails.destinatario.isEmpty() ? emails.transportadora : emails.destinatario));
    }
    linhas.Add(QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + valorTX2(emails.numero));
    linhas.Add(QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "));
}

// ---------------------------------------------------------------------------
// Consults
// ---------------------------------------------------------------------------

QString TEnvioNFSe::consultarNFSePorHandle(const QString &handle, const TRotaDocumento::Registro &registrar)
{
    // The plus signs stand for spaces in the query string, and the handle goes through
    // ManagerClient::valor because it is joined into that string. The answer is returned
    // unchecked; the caller runs the exception check.
    return m_rota.consultar(QStringLiteral("Campos=") + kCamposConsulta + QStringLiteral("&visao=TspdNFSe&Filtro=handle=")
                                + ManagerClient::valor(handle),
                            registrar);
}

QString TEnvioNFSe::consultarNFSePorRps(const QString &cnpj, const QString &numero, const QString &serie,
                                        const TRotaDocumento::Registro &registrar)
{
    // The CNPJ is part of the filter because RPS number and series are unique only within one
    // issuer.
    return m_rota.consultar(QStringLiteral("Campos=") + kCamposConsulta + QStringLiteral("&Visao=TspdNFSe&Filtro=cnpj=")
                                + ManagerClient::valor(cnpj) + QStringLiteral("+and+nrps=") + ManagerClient::valor(numero)
                                + QStringLiteral("+and+serie=") + ManagerClient::valor(serie),
                            registrar);
}

QString TEnvioNFSe::consultarNFSeExistente(const QString &texto)
{
    // Asks for the note that a "já existe" message names, under the company's own CNPJ and without
    // a log callback, unlike the same step in lerLinhaEnvio.
    const auto [numero, serie] = rpsDoTextoExistente(texto);
    return consultarNFSePorRps(parametros.cnpj, numero, serie);
}

QString TEnvioNFSe::consultarNFSePorIntegracao(const QString &id, const TRotaDocumento::Registro &registrar)
{
    // The id is the note's own id_nota_fiscal, sent earlier in the idIntegracao tag.
    return m_rota.consultar(QStringLiteral("Campos=") + kCamposConsulta
                                + QStringLiteral("&visao=TspdNFSe&Filtro=idintegracao=") + ManagerClient::valor(id),
                            registrar);
}

// ---------------------------------------------------------------------------
// Answers
// ---------------------------------------------------------------------------

void TEnvioNFSe::comoNFSe(qlonglong id, const std::function<void()> &escrita)
{
    // Only the changed-note error is caught; other errors pass through. Callers count on an
    // EDocumentoAlterado still coming out: if this returned normally, enviarLoteNFSe would go on
    // and send a note it had failed to move to P.
    try {
        escrita();
    } catch (const EDocumentoAlterado &) {
        // The invoice's writers name an NFe; the text names the note.
        m_rota.documentoAlterado(id);
    }
}

void TEnvioNFSe::aplicarRetornoNFSe(const TRetornoManager &r, const QString &situacaoLida)
{
    comoNFSe(qlonglong(r.id_documento), [&] { aplicarRetorno(r, situacaoLida); });
}

// The letter picks the writer: A authorised, G denied, C cancelled, P processing, D typing. Any
// other value changes nothing, so the note keeps its present status. situacaoLida is handed to
// each writer as the status the caller read before.
void TEnvioNFSe::aplicarRetorno(const TRetornoManager &r, const QString &situacaoLida)
{
    const qlonglong id = qlonglong(r.id_documento);
    const QString &s = r.situacao;
    if (s == QLatin1String("A")) {
        m_nfe.setarSituacaoNFeAutorizada(r, situacaoLida);
    } else if (s == QLatin1String("G")) {
        m_nfe.setarSituacaoNFeDenegada(id, situacaoLida);
    } else if (s == QLatin1String("C")) {
        m_nfe.setarSituacaoNFeCancelada(id, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, situacaoLida);
    } else if (s == QLatin1String("P")) {
        m_nfe.setarSituacaoNFeProcessamento(id, situacaoLida);
    } else if (s == QLatin1String("D")) {
        // Typing first: a note another user settled meanwhile is neither
        // discarded nor changed; a failed discard leaves it in P.
        m_rota.numaTransacao([&] {
            m_nfe.setarSituacaoNFeDigitacao(id, situacaoLida);
            descartarNFSe(id);
        });
    }
}

// The handle is the text before the first delimiter: with a semicolon as delimiter, "77;ok" gives
// "77". No delimiter in the line, or none configured, gives an empty text, which lerLinhaEnvio
// takes as the end of the answer.
QString TEnvioNFSe::handleDaLinha(const QString &linha) const
{
    const QString &delimitador = m_manager.delimitador();
    const qsizetype at = delimitador.isEmpty() ? -1 : linha.indexOf(delimitador);
    return at < 0 ? QString() : linha.left(at);
}

QString TEnvioNFSe::buscarHandleNFSe(qlonglong idNota)
{
    const QString id = QString::number(idNota);
    // Asks for one row and one field, by CNPJ and integration id, as a discard needs nothing but
    // the handle.
    const QString resposta = m_manager.get(
        QStringLiteral("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=")
        + ManagerClient::valor(parametros.cnpj) + QStringLiteral("+and+idintegracao=") + ManagerClient::valor(id));
    if (resposta.toUpper().contains(QLatin1String("NENHUM")))
        throw Exception(tr("NFSe não encontrada no Manager e-Doc! CNPJ ") + parametros.cnpj + tr("Código Integração: ")
                        + id);
    // The consult writes its one field followed by the delimiter.
    QString handle = linhasComVazias(resposta).value(0);
    const QString antes = handleDaLinha(handle);
    // An answer without the delimiter is taken whole, trimmed, as the handle.
    return antes.isEmpty() ? handle.trimmed() : antes;
}

// Looks up the handle, posts the discard and checks the answer. Any failure must leave as an
// exception, because aplicarRetorno runs this inside the transaction that has just set the note
// back to typing.
void TEnvioNFSe::descartarNFSe(qlonglong idNota)
{
    try {
        const QString handle = buscarHandleNFSe(idNota);
        const QString resposta = m_manager.postCampos(
            QStringLiteral("/ManagerAPIWeb/nfse/descarta"),
            {{QStringLiteral("NomeCidade"), QStringLiteral("Birigui")}, {QStringLiteral("handle"), handle}}, false);
        m_manager.validaException(resposta);
    } catch (const EAbort &) {
        // An abort passes unchanged so that the loops above still recognise it and stop. Other
        // errors are wrapped in a plain Exception, which loses their type but keeps their message.
        throw;
    } catch (const std::exception &e) {
        throw Exception(tr("Problemas ao descartar NFse do Manager e-Doc!") + MessageOf(e));
    }
}

// ---------------------------------------------------------------------------
// Send and resolve
// ---------------------------------------------------------------------------

void TEnvioNFSe::enviarLoteNFSe(TDataSet &selecao)
{
    // Works in three stages: move each selected note to P and add its text to the batch, post the
    // batch once, then read the answer line by line. Notes the answer did not account for are
    // reported at the end and stay in P for resolverLoteNFSe.
    m_log(tr("Montando lote de envio NFSe..."), kPasso);
    // The service notes' batch names its format in small letters.
    TTX2Lines lote;
    lote.Add(QStringLiteral("formato=tx2"));
    // The standard is named only for the generic layout, by the same city test that picks the tags
    // in gerarNFSe.
    if (!cidadeBirigui(parametros.cidade))
        lote.Add(QStringLiteral("padrao=TecnoNFSe"));
    lote.AddField(QStringLiteral("nomecidade"), parametros.cidade);
    // The notes sent, by integration id (their id).
    TLoteDocumentos notas;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TNFe nota;
        nota.id_nota = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
        const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
        // P only from D: a note another user sent meanwhile is not sent again.
        try {
            // P is written before the note is built and posted, so a note whose answer is lost is
            // already marked as pending and cannot be picked up as a fresh D.
            comoNFSe(nota.id_nota, [&] { m_nfe.setarSituacaoNFeProcessamento(nota.id_nota, QStringLiteral("D")); });
        } catch (const EDocumentoAlterado &e) {
            m_log(e.Message(), kFalha);
            continue;
        }
        // The callback is optional and runs before gerarNFSe, which reads the note's tags from the
        // database.
        if (atualizarNumeracaoNFe)
            atualizarNumeracaoNFe(selecao);
        gerarNFSe(nota);
        lote.AddText(nota.NFe.Text());
        // The key is the id as text, the same form in which the reading loop looks a note up after
        // lerLinhaEnvio returns its id.
        notas.adicionar(nota.id_nota, numero, QString::number(nota.id_nota));
        m_log(tr("NFSe ") + numero + tr(" adicionada ao lote."), kPasso);
    }
    // When every note was skipped as changed, nothing is posted.
    if (notas.vazio())
        return;
    m_log(tr("Enviando Lote...aguardando retorno..."), kPasso);
    // The batch has one answer for all its notes, so the exchange is recorded once under each
    // note's number.
    const auto registrar = [&](const QString &texto, bool) {
        for (const TLoteDocumentos::Documento &d : notas.documentos())
            m_rota.registrarTroca(QStringLiteral("Retorno"), d.numero, texto);
    };
    QString resposta;
    try {
        resposta = m_rota.postar(QStringLiteral("envia"), {{QStringLiteral("arquivo"), lote.Text()}}, false, registrar);
    } catch (const EManagerSemResposta &) {
        // No answer says nothing about any note, so all of them are reported as unanswered before
        // the error goes on to the caller; their status remains P.
        notas.semResposta(m_log, [this](const QString &numero) { return m_rota.textoSemResposta(numero); });
        throw;
    }
    bool ilegivel = false;
    // A line's exchanges are logged under the note it names; before it is
    // read, under the batch's only note when there is one.
    const QString numeroSeUnico = notas.documentos().size() == 1 ? notas.documentos().first().numero : QString();
    for (const QString &linha : linhasComVazias(resposta)) {
        bool fim = false;
        try {
            // An id of 0 means that the line named no note. Only a note marked as contado here is
            // left out of the closing report.
            const qlonglong id = lerLinhaEnvio(linha, numeroSeUnico, fim, ilegivel);
            if (TLoteDocumentos::Documento *d = notas.porChave(QString::number(id)))
                d->contado = true;
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            // A failure costs only its own line: it is logged, the selection is marked where a
            // callback is set, and the next line is read. The note is not marked as contado, since
            // the exception skips that step.
            m_log(MessageOf(e), kFalha);
            if (marcarSelecao)
                marcarSelecao(selecao);
        }
        // Reading ends at the first line without a handle, such as the empty string that
        // linhasComVazias gives after a final line break.
        if (fim)
            break;
    }
    // A note no readable line named: its fate is unknown, it waits in P.
    notas.semResposta(m_log, [this, ilegivel](const QString &numero) {
        // The flag is copied when the lambda is made, after the loop, so it holds the final value.
        // One unreadable line changes the text for all notes still open, because it cannot be told
        // which of them it was meant for.
        return ilegivel ? m_rota.textoRetornoIlegivel(numero) : m_rota.textoSemResposta(numero);
    });
}

// Checks the answer for a manager error, then for a complete first line, and throws where
// lerLinhaEnvio only raises its flag: here the note is known, so the message can name it.
QString TEnvioNFSe::linhaLegivel(const QString &resposta, const QString &numero) const
{
    m_manager.validaException(resposta);
    const QString linha = linhasComVazias(resposta).value(0);
    if (!consultaLegivel(linha, m_manager.delimitador(), kDelimitadoresConsulta))
        throw Exception(::textoRetornoIlegivel(m_rota.tipo(), numero));
    return linha;
}

// Two ways lead to a consult line: an "already exists" message is looked up by its RPS, and a
// handle is resolved and then consulted. From there both share one path: check, read, record,
// write the status. Returns the id of the note the line named, or 0; fim ends the reading and
// ilegivel is only ever set, never cleared.
qlonglong TEnvioNFSe::lerLinhaEnvio(const QString &linhaRecebida, const QString &numeroSeUnico, bool &fim,
                                    bool &ilegivel)
{
    // A consult that failed is logged here; one answered, under the note
    // its line names.
    const TRotaDocumento::Registro falhaDaConsulta = [&](const QString &texto, bool respondeu) {
        // An answered consult is recorded further down under the number it names; recording it
        // here too would log it twice.
        if (!respondeu)
            m_rota.registrarTroca(QStringLiteral("Consulta"), numeroSeUnico, texto);
    };
    QString linha = linhaRecebida;
    // Tested before anything else, as this message carries number and series in its text rather
    // than a handle to resolve.
    if (linha.contains(QLatin1String("EspdManNFSeJaExiste"), Qt::CaseInsensitive)) {
        const auto [numero, serie] = rpsDoTextoExistente(linha);
        linha = consultarNFSePorRps(parametros.cnpj, numero, serie, falhaDaConsulta);
    } else {
        const QString handle = handleDaLinha(linha);
        if (handle.isEmpty()) {
            fim = true;
            return 0;
        }
        m_manager.validaException(linha);
        // The key dialog names the note of this line: its RPS number as the
        // manager holds it under the handle.
        if (informarChave) {
            // The number serves only the dialog. If the consult answers with an error or finds
            // nothing it stays empty and the dialog still opens, which is why this check is the
            // variant that reports by its result.
            QString nrps;
            const QString consulta = consultarNFSePorHandle(handle);
            if (!ManagerClient::validaExceptionSemRetornarExcecao(consulta) && nfseEncontrada(consulta))
                nrps = lerRetornoNFSe(linhasComVazias(consulta).value(0), m_manager.delimitador()).numero_documento;
            informarChave(nrps);
        }
        m_rota.postar(QStringLiteral("resolve"),
                      {{QStringLiteral("NomeCidade"), QStringLiteral("BiriguiSP")}, {QStringLiteral("Handle"), handle}},
                      false, m_rota.registro(QStringLiteral("Resolve"), numeroSeUnico));
        // Has to follow the resolve, so that the status read is the one after it.
        linha = consultarNFSePorHandle(handle, falhaDaConsulta);
    }
    m_manager.validaException(linha);
    const QString primeira = linhasComVazias(linha).value(0);
    if (!consultaLegivel(primeira, m_manager.delimitador(), kDelimitadoresConsulta)) {
        // A cut or spoilt line names no note for sure: the note it was
        // meant for keeps P and is named at the end.
        m_rota.registrarTroca(QStringLiteral("Consulta"), numeroSeUnico, linha);
        ilegivel = true;
        return 0;
    }
    const TRetornoManager r = lerRetornoNFSe(primeira, m_manager.delimitador());
    const qlonglong id = qlonglong(r.id_documento);
    const QString numero = r.numero_documento;
    // Recorded before the status is written, so the exchange is in the log even if that write
    // fails.
    m_rota.registrarTroca(QStringLiteral("Consulta"), numero, linha);
    try {
        aplicarRetornoNFSe(r);
    } catch (const EDocumentoAlterado &e) {
        m_log(e.Message(), kFalha);
        // The id is returned although nothing was written: the manager did answer for this note,
        // so it must not be reported as unanswered at the end.
        return id;
    }
    m_nfe.exibirRetornoDocumento(comSituacaoGravada(r), QStringLiteral("NFS-e"));
    return id;
}

// Settles notes left in P by consulting alone; nothing is sent again. Each note is handled on its
// own: by integration id, then by RPS number and series, and a note found by neither goes back to
// typing so that it can be sent anew.
void TEnvioNFSe::resolverLoteNFSe(TDataSet &selecao)
{
    m_log(tr("Resolvendo..."), kPasso);
    // Read first: re-ticking after a failure walks the selection.
    struct Nota
    {
        qlonglong id;
        QString numero, serie;
    };
    QList<Nota> notas;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        notas.append({selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt(),
                      selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(),
                      selecao.FieldByName(QStringLiteral("SERIE")).AsString()});
    for (const Nota &nota : notas) {
        const TRotaDocumento::Registro registrar = m_rota.registro(QStringLiteral("Consulta"), nota.numero);
        try {
            // A P names the operation that left it: a cancellation's is
            // settled by its consult alone; a note another user settled
            // since the selection is not asked about.
            const QString estado = m_rota.lerDocumento(nota.id).estado;
            // Comes before the first consult, so a note no longer in processing costs no request.
            // The state read here also goes into the later checks and the status write, which thus
            // work from one reading.
            m_rota.exigirProcessamento(nota.id, estado);
            m_log(tr("NFSe ") + nota.numero, kPasso);
            m_log(tr("Consultando primeira tentativa..."), kPasso);
            QString resposta = consultarNFSePorIntegracao(QString::number(nota.id), registrar);
            m_manager.validaException(resposta);
            // The second consult runs only when the first clearly answered that there is no such
            // note; an error answer has already thrown at the check above.
            if (!nfseEncontrada(resposta)) {
                m_log(tr("  NFSe não localizada..."), kPasso);
                m_log(tr("Consultando segunda tentativa......"), kPasso);
                resposta = consultarNFSePorRps(parametros.cnpj, nota.numero, nota.serie, registrar);
                m_manager.validaException(resposta);
            }
            if (nfseEncontrada(resposta)) {
                m_log(tr("Resolvendo NFSe..."), kPasso);
                // The line is checked for completeness before it is read, so a cut answer throws
                // and the note keeps its status.
                const TRetornoManager r = lerRetornoNFSe(linhaLegivel(resposta, nota.numero), m_manager.delimitador());
                // Must precede the status write: when the pending operation is a cancellation this
                // answer does not settle, the exception leaves the note untouched.
                m_rota.exigirCancelamentoResolvido(estado, r.situacao, nota.numero);
                aplicarRetornoNFSe(r, estado);
                m_nfe.exibirRetornoDocumento(comSituacaoGravada(r), QStringLiteral("NFS-e"));
            } else {
                // An authorised note the manager does not find is not sent
                // back to typing: its cancellation waits.
                m_rota.exigirCancelamentoResolvido(estado, QString(), nota.numero);
                // The manager answered that it has no such note.
                comoNFSe(nota.id, [&] { m_nfe.setarSituacaoNFeDigitacao(nota.id); });
                m_log(tr("  NFSe não localizada, envie-a novamente..."), kPasso);
            }
        } catch (const EAbort &) {
            // An abort ends the whole pass, while the handlers below let the loop go on to the
            // next note. The handler for a missing answer has to stand before the general one,
            // which would otherwise take its errors and lose the text naming the note.
            throw;
        } catch (const EManagerSemResposta &e) {
            m_log(m_rota.textoSemResposta(nota.numero) + QStringLiteral("\r") + e.Message(), kFalha);
            if (marcarSelecao)
                marcarSelecao(selecao);
        } catch (const std::exception &e) {
            m_log(MessageOf(e), kFalha);
            if (marcarSelecao)
                marcarSelecao(selecao);
        }
    }
}
