/*
 * Builds one stock-reclassification message from two SQL statements and posts it as JSON. Both
 * statements are unions of four branches, and the kind code bound as :tipo lets one branch return
 * rows, so one pair of statements serves production, receipt, shipment and weighing documents. The
 * header statement decides whether the document qualifies at all; the items statement does not
 * repeat those checks, so it is run only after a header was found. Post_Reclassificacao runs the
 * sequence: resource check, id parsing, header, items, message, request. From the id parsing on,
 * failures other than an abort come back as text instead of being raised.
 */
#include "integrations/core/Webhooks.API.Reclassificacao.h"

#include "integrations/core/ConexaoPropria.h"
#include "integrations/core/DadosParaJson.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/Webhooks.API.Conn.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>

namespace {

// TReclassificacao is not a QObject, so the translation context is given by hand. Placeholders
// such as %1 are filled after the call, because the untranslated text is the look-up key.
QString tr(const char *texto)
{
    return QCoreApplication::translate("TReclassificacao", texto);
}

// Must be the API's whole name: RecursoHabilitado would accept a part of it, but RequestJson looks
// for the exact name, case aside.
const QString kApi = QStringLiteral("BrovalinWebhooks");
// Serves twice: as the name under which the resource is looked up and as the "documento" of the
// message head. Changing it changes what the receiver reads.
const QString kRecurso = QStringLiteral("Reclassificacao");

// The parent material of a received product (rule P): the greatest material
// of the products that are the parent of a composition in which the
// received product is the child or the parent itself, among the materials
// of the note's entry items.
const char *const kMaterialPai =
    "(select max(pp.codigo_material)\n"
    "   from kaldo_ven.composicao c\n"
    "   join kaldo_ven.produto pp on pp.sequencial_produto = c.sequencial_produto\n"
    "  where (c.sequencial_produto_filho = i.sequencial_produto or c.sequencial_produto = i.sequencial_produto)\n"
    "    and pp.codigo_material in (select ie.codigo_material from kaldo_mat.item_entrada ie\n"
    "                                where ie.sequencial_nota_entrada = ne.sequencial_nota_entrada))";

// A product whose material has an EFD item type.
const char *const kProdutoEfd =
    "exists (select 1 from kaldo_ven.produto pe\n"
    "          join kaldo_mat.material me on me.codigo_material = pe.codigo_material\n"
    "          join kaldo_fis.tipo_item_efd te on te.id_tipo_item_efd = me.id_tipo_item_efd\n"
    "         where pe.sequencial_produto = %1)";

// The argument is a column written with an alias of the enclosing statement, such as
// "op.sequencial_produto", and is pasted in as SQL text. Pass only constants from this code, never
// data, and make sure the alias is in scope where the condition is placed.
QString produtoEfd(const char *produto)
{
    return QString::fromLatin1(kProdutoEfd).arg(QLatin1String(produto));
}

// The gate for a document: a kind other than OP, NF, FAT or EP matches no branch and gives no row,
// just like a document that fails its branch's conditions. The document number is the branch's
// prefix joined to the id, so id 15 of kind OP becomes "OP15" and the same id of kind EP becomes
// "EP15".
QString sqlCabecalho()
{
    // The first branch names the columns for the whole union, so the others must keep the same
    // order and compatible types. kMaterialPai refers to the aliases i and ne, which is why the NF
    // branch uses exactly those for the reception item and the entry note. The FAT branch selects
    // orders by their romaneio, so several orders with the same one give several rows.
    return QStringLiteral(
               "select x.codigo_empresa \"codigo_empresa\", x.data \"data\", x.documento \"documento\"\n"
               "  from (select t.codigo_empresa, t.data_criacao data, 'OP' || t.id_tabela_pcp documento\n"
               "          from kaldo_pcp.tabela_pcp t\n"
               "         where :tipo = 'OP' and t.operacao = 'C' and t.id_tabela_pcp = :id_reclassificacao\n"
               "           and exists (select 1 from kaldo_pcp.ordem_producao op\n"
               "                        where op.id_tabela_pcp = t.id_tabela_pcp and ")
           + produtoEfd("op.sequencial_produto")
           + QStringLiteral(
               ")\n"
               "           and exists (select 1 from kaldo_pcp.item_tabela_pcp it\n"
               "                         join kaldo_pcp.lote_entrada le on le.id_tabela_pcp = it.id_tabela_pcp\n"
               "                                                       and le.sequencial_produto = it.sequencial_produto\n"
               "                        where it.id_tabela_pcp = t.id_tabela_pcp)\n"
               "        union all\n"
               "        select ne.codigo_empresa, ne.data_entrada, 'NE' || ne.sequencial_nota_entrada\n"
               "          from kaldo_mat.nota_entrada ne\n"
               "         where :tipo = 'NF' and ne.sequencial_nota_entrada = :id_reclassificacao\n"
               "           and exists (select 1 from kaldo_ven.recepcao_produto r\n"
               "                         join kaldo_ven.item_recepcao_produto i on i.id_recepcao_produto = r.id_recepcao_produto\n"
               "                        where r.numero_nota_entrada = ne.nota_entrada and r.serie = ne.serie\n"
               "                          and r.id_entidade = ne.id_entidade\n"
               "                          and ")
           + QLatin1String(kMaterialPai)
           + QStringLiteral(
               " is not null)\n"
               "        union all\n"
               "        select pd.codigo_empresa, pd.data_emissao, 'ROM' || pd.sequencial_romaneio\n"
               "          from kaldo_ven.pedido pd\n"
               "         where :tipo = 'FAT' and pd.sequencial_romaneio = :id_reclassificacao\n"
               "           and exists (select 1 from kaldo_ven.item_pedido ip\n"
               "                         join kaldo_ven.conta_corrente_produto ccp on ccp.seq_conta_corrente = ip.seq_conta_corrente_entrada\n"
               "                        where ip.sequencial_pedido = pd.sequencial_pedido and ")
           + produtoEfd("ccp.sequencial_produto")
           + QStringLiteral(
               "\n"
               "                          and exists (select 1 from kaldo_ven.item_pedido_lote ipl\n"
               "                                       where ipl.sequencial_item_pedido = ip.sequencial_item_pedido))\n"
               "        union all\n"
               "        select t.codigo_empresa, t.data_criacao, 'EP' || t.id_tabela_pcp\n"
               "          from kaldo_pcp.tabela_pcp t\n"
               "         where :tipo = 'EP' and t.id_tabela_pcp = :id_reclassificacao\n"
               "           and exists (select 1 from kaldo_pcp.ordem_producao op\n"
               "                         join kaldo_pec.pesagem_desossa pz on pz.id_ordem_producao = op.id_ordem_producao\n"
               "                        where op.id_tabela_pcp = t.id_tabela_pcp\n"
               "                          and exists (select 1 from kaldo_ven.composicao c\n"
               "                                       where c.sequencial_produto = op.sequencial_produto))) x\n"
               " order by x.data, x.documento");
}

// Each branch gives one row per batch (reception item, weighing) with its
// quantity and weight; the outer statement groups and drops the rows that
// map a product to itself.
QString sqlItens()
{
    // In the OP, FAT and EP branches a row counts as quantity 1, so two batches of the same
    // products and warehouse weighing 10 and 12.5 leave as quantity 2 and weight 22.5. For NF the
    // quantity depends on the product: with romaneio_composicao 1 it is the sum of its composition
    // (children of 2 and 3 give 5), with no apuracao_quantidade_expedida it is 1, otherwise the
    // item's own quantity, where null or 0 counts as 1. The column grupo is null except for EP,
    // where it holds the composition's warehouse and keeps rows with different ones apart. A null
    // origin, as when no parent material is found, also fails "origem <> destino" and is dropped.
    return QStringLiteral(
               "select x.origem \"codigo_produto_origem\", x.almoxarifado \"codigo_almoxarifado_origem\",\n"
               "       ' '::text \"id_endereco_origem\", x.destino \"codigo_produto_destino\",\n"
               "       x.almoxarifado \"codigo_almoxarifado_destino\", ' '::text \"id_endereco_destino\",\n"
               "       sum(x.quantidade) \"quantidade\", sum(x.peso) \"peso\"\n"
               "  from (select po.codigo_produto::text origem, pi.codigo_produto::text destino,\n"
               "               le.codigo_almoxarifado almoxarifado, null::numeric grupo, 1::numeric quantidade, le.peso\n"
               "          from kaldo_pcp.tabela_pcp t\n"
               "          join kaldo_pcp.ordem_producao op on op.id_tabela_pcp = t.id_tabela_pcp\n"
               "          join kaldo_ven.produto po on po.sequencial_produto = op.sequencial_produto\n"
               "          join kaldo_pcp.item_tabela_pcp it on it.id_tabela_pcp = t.id_tabela_pcp\n"
               "          join kaldo_ven.produto pi on pi.sequencial_produto = it.sequencial_produto\n"
               "          join kaldo_pcp.lote_entrada le on le.id_tabela_pcp = t.id_tabela_pcp\n"
               "                                        and le.sequencial_produto = it.sequencial_produto\n"
               "         where :tipo = 'OP' and t.id_tabela_pcp = :id_reclassificacao\n"
               "        union all\n"
               "        select ")
           + QLatin1String(kMaterialPai)
           + QStringLiteral(
               "::text,\n"
               "               p.codigo_material::text, i.codigo_almoxarifado, null,\n"
               "               case when p.romaneio_composicao = 1\n"
               "                    then (select coalesce(sum(cq.quantidade), 0) from kaldo_ven.composicao cq\n"
               "                           where cq.sequencial_produto = p.sequencial_produto)\n"
               "                    when coalesce(p.apuracao_quantidade_expedida, 0) = 0 then 1\n"
               "                    else coalesce(nullif(i.quantidade, 0), 1) end,\n"
               "               i.peso\n"
               "          from kaldo_mat.nota_entrada ne\n"
               "          join kaldo_ven.recepcao_produto r on r.numero_nota_entrada = ne.nota_entrada and r.serie = ne.serie\n"
               "                                           and r.id_entidade = ne.id_entidade\n"
               "          join kaldo_ven.item_recepcao_produto i on i.id_recepcao_produto = r.id_recepcao_produto\n"
               "          join kaldo_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
               "         where :tipo = 'NF' and ne.sequencial_nota_entrada = :id_reclassificacao\n"
               "        union all\n"
               "        select pl.codigo_produto::text, pc.codigo_produto::text, ipl.codigo_almoxarifado, null, 1, ipl.peso\n"
               "          from kaldo_ven.pedido pd\n"
               "          join kaldo_ven.item_pedido ip on ip.sequencial_pedido = pd.sequencial_pedido\n"
               "          join kaldo_ven.conta_corrente_produto ccp on ccp.seq_conta_corrente = ip.seq_conta_corrente_entrada\n"
               "          join kaldo_ven.produto pc on pc.sequencial_produto = ccp.sequencial_produto\n"
               "          join kaldo_ven.item_pedido_lote ipl on ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
               "          join kaldo_ven.produto pl on pl.sequencial_produto = ipl.sequencial_produto\n"
               "         where :tipo = 'FAT' and pd.sequencial_romaneio = :id_reclassificacao\n"
               "        union all\n"
               "        select pf.codigo_material::text, po.codigo_produto::text, op.codigo_almoxarifado,\n"
               "               c.codigo_almoxarifado, 1, pz.peso\n"
               "          from kaldo_pcp.tabela_pcp t\n"
               "          join kaldo_ven.conta_corrente_produto ccp on ccp.documento = t.id_tabela_pcp\n"
               "          join kaldo_mat.tipo_movimentacao tm on tm.id_tipo_movimentacao = ccp.id_tipo_movimentacao\n"
               "          join kaldo_pcp.ordem_producao op on op.id_tabela_pcp = t.id_tabela_pcp\n"
               "          join kaldo_ven.produto po on po.sequencial_produto = op.sequencial_produto\n"
               "          join kaldo_ven.composicao c on c.sequencial_produto = op.sequencial_produto\n"
               "                                     and c.sequencial_produto_filho = ccp.sequencial_produto\n"
               "          join kaldo_ven.produto pf on pf.sequencial_produto = c.sequencial_produto_filho\n"
               "          join kaldo_pec.pesagem_desossa pz on pz.id_ordem_producao = op.id_ordem_producao\n"
               "         where :tipo = 'EP' and t.id_tabela_pcp = :id_reclassificacao\n"
               "           and tm.classificacao = 'R' and ccp.operacao = 'S'\n"
               "           and ccp.quantidade > 0 and ccp.quantidade2 > 0) x\n"
               " where x.origem <> x.destino\n"
               " group by x.origem, x.destino, x.almoxarifado, x.grupo\n"
               " order by x.origem, x.destino");
}

// Both statements use the same two parameter names, so one routine fills either; it must run
// before Open. The id is bound as a 64-bit integer to match the parsed value.
void bind(TQuery &query, qlonglong id, const QString &tipo)
{
    query.ParamByName(QStringLiteral("id_reclassificacao")).SetAsLargeInt(id);
    query.ParamByName(QStringLiteral("tipo")).SetAsString(tipo);
}

} // namespace

// The statement texts are fixed here and only the parameters change per call. Both queries use the
// host's connection, not the one TConexao opens for itself.
TReclassificacao::TReclassificacao()
    : Q_Reclassificacao(AliasConexaoHost()), TItemReclassificacao(AliasConexaoHost())
{
    Q_Reclassificacao.SQL.SetText(sqlCabecalho());
    TItemReclassificacao.SQL.SetText(sqlItens());
}

// AOperacao is used twice: translated to a word for the message head, and unchanged as the label
// of the log row. ATipoReclassificacao selects the SQL branch and is compared exactly, so "op" in
// lower case finds nothing and ends in "OK".
QString TReclassificacao::Post_Reclassificacao(const QString &AId_Reclassificacao, const QString &AOperacao,
                                               const QString &ATipoReclassificacao, const QString &AJsonRetorno)
{
    // Stands outside the try, as does the resource check, so an error in either reaches the caller
    // as an exception and not as returned text.
    TConexao Conexao;
    if (!Conexao.RecursoHabilitado(kApi, kRecurso))
        return QStringLiteral("OK");
    try {
        // The id travels as a JSON number: a text that is not a whole number
        // sends nothing.
        const qlonglong id = IdIntegracao(AId_Reclassificacao);
        // Closes both queries on each way out from here on: the early return, an exception or the
        // normal end. It is destroyed before a catch block runs, so the handlers see the queries
        // already closed.
        struct Fecha
        {
            TQuery &a, &b;
            ~Fecha() { a.Close(), b.Close(); }
        } fecha{Q_Reclassificacao, TItemReclassificacao};

        bind(Q_Reclassificacao, id, ATipoReclassificacao);
        Q_Reclassificacao.Open();
        // No header means there is nothing to reclassify, which counts as success: nothing is sent
        // and the items are not read.
        if (Q_Reclassificacao.IsEmpty())
            return QStringLiteral("OK");
        bind(TItemReclassificacao, id, ATipoReclassificacao);
        TItemReclassificacao.Open();
        // A header without items is an error, unlike a missing header. It can happen when each
        // item row maps a product to itself and was dropped by the statement. The exception is
        // caught below and its message becomes the result.
        if (TItemReclassificacao.IsEmpty())
            throw Exception(
                QCoreApplication::translate("TReclassificacao",
                                            "Não foi encontrado o item para a Reclassificacao informada: ") + AId_Reclassificacao);

        // The head carries "delete", "insert" or "update", so the receiver learns the operation
        // from the message and not from the HTTP method.
        TJson json = Conexao.RetornaHeadJson(kRecurso, Conexao.RetornaOperacao(AOperacao), AId_Reclassificacao);
        // Only the first header row is sent; by the statement's order that is the one with the
        // earliest date, then the lowest document text.
        Q_Reclassificacao.First();
        TJson dados = RegistroParaJson(Q_Reclassificacao);
        TJson itens = TJson::array();
        for (TItemReclassificacao.First(); !TItemReclassificacao.Eof(); TItemReclassificacao.Next())
            itens.push_back(RegistroParaJson(TItemReclassificacao));
        // The items go into "dados" before "dados" is moved into the message; after the move the
        // local object no longer holds the content.
        dados["itens"] = std::move(itens);
        json["dados"] = std::move(dados);

        // Must be set before RequestJson, which uses it to word a lost or unreadable answer. The
        // document field is read while the header query is still open.
        Conexao.assunto = {tr("a reclassificação de estoque do documento %1")
                               .arg(Q_Reclassificacao.FieldByName(QStringLiteral("documento")).AsString()),
                           tr("no sistema que recebe as reclassificações")};
        // Falls back to the resource name when the registry has no path for it, so the request is
        // still attempted.
        const QString caminho = Conexao.RetornaNomeServico(kApi, kRecurso);
        int status = 0;
        // "I" makes this a POST for deletions and updates too. With AJsonRetorno "N" a refusal is
        // raised by RequestJson and turned into text below; with another value the service's reply
        // itself is returned.
        return Conexao.RequestJson(kApi, QStringLiteral("I"), caminho, AId_Reclassificacao, json, status, AOperacao,
                                   AJsonRetorno);
    } catch (const EAbort &) {
        // Handlers are tried in order, so an abort has to be caught ahead of the general one to
        // leave as an exception instead of as returned text.
        throw;
    } catch (const std::exception &e) {
        return MensagemFalha(e);
    }
}
