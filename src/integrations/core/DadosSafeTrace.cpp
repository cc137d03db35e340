/*
 * Builds the romaneio object tree for Safe Trace from the database. The qualifying orders are
 * selected first, then one Carga reads each order's boxes, and the distinct production tables
 * found on those boxes are the key for reading its origins (entradas). Origins come from the local
 * schemas and, when a unit's database link is found, from that link's schemas as well. The
 * statements do most of the formatting and the readers copy columns by name, so a column alias and
 * its reader must change together.
 */
#include "integrations/core/DadosSafeTrace.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SqlParams.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

using namespace WSIntegracaoSafeTrace;

namespace DadosSafeTrace {

namespace {

QString tr(const char *texto)
{
    return QCoreApplication::translate("DadosSafeTrace", texto);
}

// An order qualifies when its company has the integration switched on and its customer belongs to
// an active group. Passing 0 as :sequencial_pedido selects every qualifying order of the romaneio,
// another value just that order. The window count repeats the total on each row: three orders give
// three rows, each with qtde_reg 3. The group condition has to go in before the order by and
// relies on the alias c.
QString sqlPedidos()
{
    return QStringLiteral(
               "/*PRG# 6176*/ select p.sequencial_pedido, par.destinatario_safe_trace, e.sif, count(1) over () qtde_reg"
               " from kaldo_ven.pedido p"
               " join kaldo_ven.parametros par on par.codigo_empresa = p.codigo_empresa"
               " join kaldo_fis.empresa e on e.codigo_empresa = par.codigo_empresa"
               " join kaldo_fin.cliente c on c.codigo_cliente = p.codigo_cliente"
               " where p.sequencial_romaneio = :sequencial_romaneio"
               " and coalesce(par.integra_safe_trace, 0) = 1"
               " and (:sequencial_pedido = 0 or p.sequencial_pedido = :sequencial_pedido)")
           + CondicaoGrupoCnpjAtivo() + QStringLiteral(" order by p.sequencial_pedido");
}

// One row per box and outgoing invoice of the order. Without slaughter
// records (:com_registro_abate 0) the slaughter date and inspection number
// come from the batch's raw material: its production order when it came
// without product reception, else the reception item.
QString sqlCaixas()
{
    // The invoice is an inner join, so an order without one yields no boxes, and with two invoices
    // each box appears twice. The ean subselect takes the smallest matching code; its left join
    // keeps the box when there is none, and the product's own bar code is used instead. In mp the
    // two branches exclude each other, as the first needs a null reception item and the second an
    // equal one; limit 1 then keeps the lowest key, so the join cannot multiply boxes.
    return QStringLiteral(
               "/*PRG# 6176*/ select le.id_lote_entrada, le.id_tabela_pcp,"
               " substr(cast(p.sequencial_pedido as text), 1, 10) numero_pedido,"
               " substr(coalesce(nullif(ean.codigo_ean, ''), pr.codigo_barra), 1, 13) codigo_produto,"
               " substr(pr.descricao, 1, 25) nome_produto,"
               " kaldo_ven.safetrace_peso(ipl.peso) peso_liquido_produto,"
               " substr(cast(le.numero_caixa as text), 1, 15) id_caixa,"
               " kaldo_ven.safetrace_data_hora(le.data_producao) data_desossa,"
               " case when :com_registro_abate = 1 then kaldo_ven.safetrace_data(le.data_abate)"
               " else mp.int_materia_prima end inter,"
               " case when :com_registro_abate = 1 then le.codigo_sif else mp.sif end sif_frigorifico,"
               " cast(ns.nota_saida as text) numero_nota, le.id_pallet_expedicao palete,"
               " kaldo.so_numero(c.cgc) cnpj_destino"
               " from kaldo_ven.pedido p"
               " join kaldo_fin.cliente c on c.codigo_cliente = p.codigo_cliente"
               " join kaldo_ven.item_pedido ip on ip.sequencial_pedido = p.sequencial_pedido"
               " join kaldo_ven.item_pedido_lote ipl on ipl.sequencial_item_pedido = ip.sequencial_item_pedido"
               " join kaldo_pcp.lote_entrada le on le.id_lote_entrada = ipl.id_lote"
               " join kaldo_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto"
               " join kaldo_mat.nota_saida ns on ns.sequencial_pedido = p.sequencial_pedido"
               " left join lateral (select min(pe.codigo_ean) codigo_ean from kaldo_ven.produto_ean pe"
               " where pe.codigo_empresa = p.codigo_empresa and pe.padrao = '13' and coalesce(pe.natureza, 'P') = 'P'"
               " and kaldo.so_numero(pe.codigo_produto)::numeric = pr.codigo_produto) ean on true"
               " left join lateral (select x.int_materia_prima, x.sif from ("
               " select 1 ordem, op.id_ordem_producao chave,"
               " kaldo_ven.safetrace_data(coalesce(le.data_abate, op.data_abate)) int_materia_prima, op.sif"
               " from kaldo_pcp.ordem_producao op"
               " where le.id_item_recepcao_produto is null and op.id_tabela_pcp = le.id_tabela_pcp"
               " union all"
               " select 2, irp.id_item_recepcao_produto,"
               " kaldo_ven.safetrace_data(coalesce(le.data_abate, irp.data_abate)), irp.sif"
               " from kaldo_ven.item_recepcao_produto irp"
               " where irp.id_item_recepcao_produto = le.id_item_recepcao_produto) x"
               " where :com_registro_abate = 0 order by x.ordem, x.chave limit 1) mp on true"
               " where p.sequencial_pedido = :sequencial_pedido")
           + CondicaoGrupoCnpjAtivo() + QStringLiteral(" order by ns.nota_saida, ipl.id_item_pedido_lote");
}

// The first database link of the units whose companies sent batches that
// feed the order's production tables: batches weighed in a deboning with
// slaughter record, or in the earlier step of one without.
QString sqlLink()
{
    // Boxes are matched to the sending company by numero_caixa. Blank links are dropped and the
    // rest sorted, because lerEntradas reads just the first row: with the links norte and sul,
    // norte is used. The tables arrive as one array text that is cast, so a single parameter
    // serves any number of them.
    return QStringLiteral(
        "/*PRG# 6176*/ select distinct u.dblink from kaldo.unidade u"
        " where nullif(trim(u.dblink), '') is not null and u.codigo_empresa in ("
        " select cir.codigo_empresa_origem from kaldo_ven.consistencia_item_recepcao cir"
        " where cir.numero_caixa in ("
        " select lp.numero_caixa from kaldo_pcp.ordem_producao op"
        " join kaldo_pec.pesagem_desossa pd on pd.id_ordem_producao = op.id_ordem_producao"
        " join kaldo_pcp.lote_entrada lp on lp.id_lote_entrada = pd.id_lote_entrada"
        " where op.id_tabela_pcp = any(cast(:ids as bigint[])) and pd.id_registro_abate is not null"
        " union"
        " select l2.numero_caixa from kaldo_pcp.ordem_producao op"
        " join kaldo_pec.pesagem_desossa pd on pd.id_ordem_producao = op.id_ordem_producao"
        " join kaldo_pcp.lote_entrada lp on lp.id_lote_entrada = pd.id_lote_entrada"
        " join kaldo_pcp.ordem_producao op2 on op2.id_tabela_pcp = lp.id_tabela_pcp"
        " join kaldo_pec.pesagem_desossa pd2 on pd2.id_ordem_producao = op2.id_ordem_producao"
        " join kaldo_pcp.lote_entrada l2 on l2.id_lote_entrada = pd2.id_lote_entrada"
        " where op.id_tabela_pcp = any(cast(:ids as bigint[])) and pd.id_registro_abate is null))"
        " order by u.dblink");
}

// Filled by position, in the same order as the result of EsquemasDoLink. The bare names also serve
// there as the endings of a link's schema names.
const TEsquemasLink kEsquemasLocais{QStringLiteral("kaldo_pec"), QStringLiteral("kaldo_fis"),
                                    QStringLiteral("kaldo_ven"), QStringLiteral("kaldo_fin")};

// The origin columns of one select: tp the production table that names the
// origin, pd the deboning weighing, le the batch whose S.I.F. is the
// deboning's; the slaughter side (ra, cp, qc, la, ocg, prp, ent, ci, em)
// reads the schemas given.
QString colunasOrigem(const QString &tp, const QString &pd, const TEsquemasLink &s)
{
    // The common end of the three receipt subselects. It closes a parenthesis it does not open,
    // and expects the subselect's table to be called x and the purchase order ocg.
    const QString recebimentos =
        QStringLiteral(" join %1.recebimento_gado rg on rg.id_recebimento_gado = x.id_recebimento_gado"
                       " where rg.id_ordem_compra_gado = ocg.id_ordem_compra_gado)")
            .arg(s.pec);
    // The selects joined by sqlOrigens share this list, which keeps their columns equal in number
    // and order as a union requires. The carcass weight follows the half: banda 1 takes peso1, any
    // other value peso2. A farm without a CNPJ of its own is reported with the entity's name and
    // document instead. The max in the subselects reduces several receipts to one value; without
    // it a second receipt would make the statement fail.
    return QStringLiteral("select cast(%1.id_tabela_pcp as text) numero_pedido,"
                          " kaldo_ven.safetrace_data_hora(la.data) data_abate,"
                          " cast(la.sequencia as text) lote_abate, cast(ra.sequencia_abate as text) sequencial_abate_lote,"
                          " ra.sexo, q.banda id_banda, cast(coalesce(ra.numero_dentes, 0) as integer) qtde_dentes,"
                          " qc.descricao acabamento,"
                          " kaldo_ven.safetrace_peso(case when q.banda = '1' then cp.peso1 else cp.peso2 end)"
                          " peso_carcaca_quente,"
                          " kaldo_ven.safetrace_data_hora(%2.data_movimento) data_desossa,"
                          " cast(%2.id_pesagem_desossa as text) lote_desossa, f.descricao nome_quarto,"
                          " em.sif sif_frigorifico, em.razao_social razao_social_frigorifico,"
                          " kaldo.so_numero(em.cgc) cnpj_frigorifico, cast(em.uf as text) uf_frigorifico,"
                          " em.cidade municipio_frigorifico, prp.descricao nome_propriedade,"
                          " case when prp.cnpj_propriedade is null then ent.nome else prp.descricao end"
                          " razao_social_propriedade,"
                          " kaldo.so_numero(coalesce(prp.cnpj_propriedade, ent.cpf_cnpj)) cnpj_propriedade,"
                          " cast(ci.uf as text) uf_propriedade, ci.descricao municipio_propriedade,"
                          " ci.latitude latitude_propriedade, ci.longitude longitude_propriedade,"
                          " prp.nirf nirf_propriedade, prp.numero_car car,"
                          " cast(prp.id_propriedade_rural as text) cod_propriedade,"
                          " (select cast(max(x.numero_nota_fiscal_produtor) as text) from %3.nota_fiscal_produtor x")
               .arg(tp, pd, s.pec)
           + recebimentos
           + QStringLiteral(" nf_propriedade, (select max(x.numero_gta) from %1.gta x").arg(s.pec) + recebimentos
           + QStringLiteral(" gta, le.codigo_sif sif_desossa,"
                            " (select max(ge.descricao) from %1.grupo_especie ge"
                            " join %1.especie_gado eg on eg.id_grupo_especie = ge.id_grupo_especie"
                            " join %1.item_recebimento_gado x on x.id_especie_gado = eg.id_especie_gado")
                 .arg(s.pec)
           + recebimentos + QStringLiteral(" tipo_proteina");
}

// The slaughter side of the quarters q of the batch lote, from their
// records to the farm: entity and city joined as given.
QString ladoAbate(const QString &lote, const TEsquemasLink &s, const QString &entidade, const QString &juncaoCidade)
{
    // Everything up to the company is an inner join, so a quarter lacking, say, a carcass weighing
    // or a quality record gives no origin. Only the city part varies: "left" keeps a farm whose
    // postal code is not found, while an empty text leaves a plain join that drops it. The
    // quarters are read from kaldo_pcp whichever schemas are given.
    return QStringLiteral(" join kaldo_pcp.quarteio q on q.id_lote_entrada = %1.id_lote_entrada"
                          " join %2.registro_abate ra on ra.id_registro_abate = q.id_registro_abate"
                          " join %2.carcaca_pesagem cp on cp.id_registro_abate = ra.id_registro_abate"
                          " join %2.qualidade_carcaca qc on qc.id_qualidade_carcaca = ra.id_qualidade_carcaca"
                          " join %2.lote_abate la on la.id_lote_abate = ra.id_lote_abate"
                          " join %2.ordem_compra_gado ocg on ocg.id_ordem_compra_gado = la.id_ordem_compra_gado"
                          " join %2.propriedade_rural prp on prp.id_propriedade_rural = ocg.id_propriedade_rural"
                          " join %3.entidade ent on ent.id_entidade = %4"
                          " %5 join %6.cep cep on cep.cep = prp.cep"
                          " %5 join %6.cidade ci on ci.id_cidade = cep.codigo_cidade"
                          " join %7.empresa em on em.codigo_empresa = ra.codigo_empresa")
        .arg(lote, s.pec, s.ven, entidade, juncaoCidade, s.fin, s.fis);
}

// Serves a link too, when given its schemas: production tables, orders, weighings and batches are
// still read locally, and only the slaughter side moves to s.
QString selectLocal(const TEsquemasLink &s)
{
    return colunasOrigem(QStringLiteral("tp"), QStringLiteral("pd"), s)
           + QStringLiteral(" from kaldo_pcp.tabela_pcp tp"
                            " join kaldo_pcp.familia f on f.id_familia = tp.id_familia"
                            " join kaldo_pcp.ordem_producao op on op.id_tabela_pcp = tp.id_tabela_pcp"
                            " join kaldo_pec.pesagem_desossa pd on pd.id_ordem_producao = op.id_ordem_producao"
                            " join kaldo_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada")
           + ladoAbate(QStringLiteral("le"), s, QStringLiteral("prp.id_entidade"), QStringLiteral("left"))
           + QStringLiteral(" where tp.id_tabela_pcp = any(cast(:ids as bigint[]))");
}

// One production step back from the weighings without slaughter record:
// the weighed batch's production table (tp2), its weighings (pd2) and their
// batches' quarters.
QString selectCorteAnterior()
{
    // The tables asked for still filter through tp and name the quarter through its family, while
    // the origin's number comes from tp2. If table 50 was cut from a batch of table 40, the row
    // shows 40 as numero_pedido and the family of 50 as nome_quarto. The alias le stays on the
    // first weighing's batch, so sif_desossa is that batch's. Here the entity is the purchase
    // order's owner, and a farm without a known city is dropped.
    return colunasOrigem(QStringLiteral("tp2"), QStringLiteral("pd2"), kEsquemasLocais)
           + QStringLiteral(" from kaldo_pcp.tabela_pcp tp"
                            " join kaldo_pcp.familia f on f.id_familia = tp.id_familia"
                            " join kaldo_pcp.ordem_producao op on op.id_tabela_pcp = tp.id_tabela_pcp"
                            " join kaldo_pec.pesagem_desossa pd on pd.id_ordem_producao = op.id_ordem_producao"
                            " and pd.id_registro_abate is null"
                            " join kaldo_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada"
                            " join kaldo_pcp.tabela_pcp tp2 on tp2.id_tabela_pcp = le.id_tabela_pcp"
                            " join kaldo_pcp.ordem_producao op2 on op2.id_tabela_pcp = tp2.id_tabela_pcp"
                            " join kaldo_pec.pesagem_desossa pd2 on pd2.id_ordem_producao = op2.id_ordem_producao"
                            " join kaldo_pcp.lote_entrada le2 on le2.id_lote_entrada = pd2.id_lote_entrada"
                            " join kaldo_ven.produto pr2 on pr2.sequencial_produto = le2.sequencial_produto")
           + ladoAbate(QStringLiteral("le2"), kEsquemasLocais, QStringLiteral("ocg.id_entidade_proprietario"), QString())
           + QStringLiteral(" where tp.id_tabela_pcp = any(cast(:ids as bigint[]))");
}

// The number of columns colunasOrigem selects, tipo_proteina being the 31st. It must follow that
// list: left too low, rows that differ only in the columns left out have no fixed order. Position
// 32 is qtde_reg, and anything beyond that makes the statement fail.
constexpr int kColunasOrigem = 31;

// The distinct origins of the three selects with their count; the order is
// fixed so that a document is the same every time it is built.
QString sqlOrigens(const std::optional<TEsquemasLink> &link)
{
    // Plain union all is enough between the selects, because the outer distinct removes repeats
    // across all of them at once: an origin found both locally and through the link counts once.
    // The total is taken after that, so qtde_reg is the number of distinct rows. The sort lists
    // the positions 1 to 31 rather than names.
    QString uniao = selectLocal(kEsquemasLocais);
    if (link)
        uniao += QStringLiteral(" union all ") + selectLocal(*link);
    uniao += QStringLiteral(" union all ") + selectCorteAnterior();
    QStringList ordem;
    for (int i = 1; i <= kColunasOrigem; ++i)
        ordem << QString::number(i);
    return QStringLiteral("/*PRG# 6176*/ select o.*, count(1) over () qtde_reg from (select distinct * from (")
           + uniao + QStringLiteral(") u) o order by ") + ordem.join(QStringLiteral(", "));
}

QString texto(const TQuery &q, const char *campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

// Copies the current box row. The product code and the destination CNPJ go through StrToInt64, so
// a text that is no integer raises and ends the whole build, not just this box.
std::unique_ptr<caixa> lerCaixa(const TQuery &q)
{
    auto c = std::make_unique<caixa>();
    c->codigoArquivo = 2;
    c->numeroPedido = texto(q, "numero_pedido");
    c->codigoProduto = StrToInt64(texto(q, "codigo_produto"));
    c->nomeProduto = texto(q, "nome_produto");
    c->pesoLiquidoProduto = texto(q, "peso_liquido_produto");
    c->idCaixa = texto(q, "id_caixa");
    c->dataDesossa = texto(q, "data_desossa");
    // In a box loteDesossa is an object of its own and must exist before inter is set; in an
    // origin the member of that name is a plain text.
    c->loteDesossa = std::make_unique<loteDesossa>();
    c->loteDesossa->inter = texto(q, "inter");
    c->sifFrigorifico = texto(q, "sif_frigorifico");
    c->numeroNota = texto(q, "numero_nota");
    c->palete = texto(q, "palete");
    c->cnpjDestino = StrToInt64(texto(q, "cnpj_destino"));
    return c;
}

// Copies the current origin row. Its numeroPedido is the production table's id, unlike a box's,
// which is the order number. Both CNPJs must be integers, or StrToInt64 raises. The row's
// tipo_proteina is not copied here: lerEntradas puts it on the order.
std::unique_ptr<entrada> lerEntrada(const TQuery &q)
{
    auto e = std::make_unique<entrada>();
    e->codigoArquivo = 1;
    e->numeroPedido = texto(q, "numero_pedido");
    e->dataAbate = texto(q, "data_abate");
    e->loteAbate = texto(q, "lote_abate");
    e->sequencialAbateLote = texto(q, "sequencial_abate_lote");
    e->sexo = texto(q, "sexo");
    e->idBanda = texto(q, "id_banda");
    e->qtdeDentes = q.FieldByName(QStringLiteral("qtde_dentes")).AsInteger();
    e->acabamento = texto(q, "acabamento");
    e->pesoCarcacaQuente = texto(q, "peso_carcaca_quente");
    e->dataDesossa = texto(q, "data_desossa");
    e->loteDesossa = texto(q, "lote_desossa");
    e->nomeQuarto = texto(q, "nome_quarto");
    e->sifFrigorifico = texto(q, "sif_frigorifico");
    e->razaosocialFrigorifico = texto(q, "razao_social_frigorifico");
    e->cnpjFrigorifico = StrToInt64(texto(q, "cnpj_frigorifico"));
    e->ufFrigorifico = texto(q, "uf_frigorifico");
    e->municipioFrigorifico = texto(q, "municipio_frigorifico");
    e->nomePropriedade = texto(q, "nome_propriedade");
    e->razaoSocialPropriedade = texto(q, "razao_social_propriedade");
    e->cnpjPropriedade = StrToInt64(texto(q, "cnpj_propriedade"));
    e->ufPropriedade = texto(q, "uf_propriedade");
    e->nirfPropriedade = texto(q, "nirf_propriedade");
    e->municipioPropriedade = texto(q, "municipio_propriedade");
    e->latitudePropriedade = texto(q, "latitude_propriedade");
    e->longitudePropriedade = texto(q, "longitude_propriedade");
    e->CAR = texto(q, "car");
    e->codPropriedade = texto(q, "cod_propriedade");
    e->nfPropriedade = texto(q, "nf_propriedade");
    e->GTA = texto(q, "gta");
    e->sifDesossa = texto(q, "sif_desossa");
    return e;
}

// The statements of one build: the box statement is prepared once and
// reopened per order.
class Carga
{
public:
    // Finds out once per build whether kaldo_pec holds any slaughter record. The inner limit 1
    // lets the count stop at the first row, so it is 0 or 1 however large the table. The answer
    // concerns the whole table, not one order, and is sent with each box query. The other two
    // statements only receive their text here; their parameters are set for each order.
    Carga()
    {
        m_registros.SQL.SetText(QStringLiteral(
            "/*PRG# 6176*/ select count(*) qtde from (select 1 from kaldo_pec.registro_abate limit 1) r"));
        m_registros.Open();
        m_comRegistroAbate = m_registros.FieldByName(QStringLiteral("qtde")).AsInteger() > 0;
        m_caixas.SQL.SetText(sqlCaixas());
        m_link.SQL.SetText(sqlLink());
    }

    // Reads the order on the current row of qPedidos, which the caller must have positioned. Boxes
    // come before origins because they supply the production tables the origins are searched by.
    // An order without boxes is still returned, with both lists empty.
    std::unique_ptr<pedido> lerPedido(const TQuery &qPedidos)
    {
        auto p = std::make_unique<pedido>();
        p->numeroPedido = texto(qPedidos, "sequencial_pedido");
        p->emailRetorno = texto(qPedidos, "destinatario_safe_trace");
        p->sifFrigorifico = texto(qPedidos, "sif");
        p->siglaWebService = QStringLiteral("SAFETRACE");

        // The same statement served the previous order, so it is closed before new parameters are
        // set and it runs again.
        m_caixas.Close();
        m_caixas.ParamByName(QStringLiteral("sequencial_pedido"))
            .SetAsLargeInt(qPedidos.FieldByName(QStringLiteral("sequencial_pedido")).AsLargeInt());
        m_caixas.ParamByName(QStringLiteral("com_registro_abate")).SetAsInteger(m_comRegistroAbate ? 1 : 0);
        m_caixas.Open();
        std::vector<std::unique_ptr<caixa>> caixas;
        QList<qlonglong> tabelas;
        // The set answers whether a table was already seen and the list keeps the order of first
        // appearance: boxes from tables 7, 9 and 7 give 7, 9.
        QSet<qlonglong> vistas;
        for (m_caixas.First(); !m_caixas.Eof(); m_caixas.Next()) {
            caixas.push_back(lerCaixa(m_caixas));
            const qlonglong tabela = m_caixas.FieldByName(QStringLiteral("id_tabela_pcp")).AsLargeInt();
            if (!vistas.contains(tabela)) {
                vistas.insert(tabela);
                tabelas << tabela;
            }
        }
        m_caixas.Close();

        std::vector<std::unique_ptr<entrada>> entradas;
        // Without boxes there are no tables to search by, so the link and origin queries are
        // skipped and tipoProteina keeps its initial value.
        if (!caixas.empty())
            entradas = lerEntradas(tabelas, p->tipoProteina);
        // Moved, not copied: the vectors hold unique pointers, so the objects pass from the local
        // lists to the order.
        p->entradas.Atribui(std::move(entradas));
        p->caixas.Atribui(std::move(caixas));
        return p;
    }

private:
    // Works in two steps: the link query decides which schemas take part, then the origin
    // statement is composed to suit. That is why q is local and prepared anew on each call, while
    // m_link keeps its text and only changes its parameter.
    std::vector<std::unique_ptr<entrada>> lerEntradas(const QList<qlonglong> &tabelas, QString &tipoProteina)
    {
        const QString ids = ListaArraySql(tabelas);
        m_link.Close();
        m_link.ParamByName(QStringLiteral("ids")).SetAsString(ids);
        m_link.Open();
        // Left empty when no unit with a link sent batches; sqlOrigens then omits the link's
        // select. A link that is present but unusable raises in EsquemasDoLink, rather than
        // silently leaving its origins out.
        std::optional<TEsquemasLink> link;
        if (!m_link.IsEmpty())
            link = EsquemasDoLink(m_link.Fields(0).AsString());
        m_link.Close();

        TQuery q;
        q.SQL.SetText(sqlOrigens(link));
        q.ParamByName(QStringLiteral("ids")).SetAsString(ids);
        q.Open();
        std::vector<std::unique_ptr<entrada>> entradas;
        for (q.First(); !q.Eof(); q.Next()) {
            entradas.push_back(lerEntrada(q));
            // Each row overwrites the last, so the order ends up with the kind of the final row in
            // the fixed sort; without rows the value is untouched.
            tipoProteina = texto(q, "tipo_proteina");
        }
        return entradas;
    }

    TQuery m_registros;
    TQuery m_caixas;
    TQuery m_link;
    // When false, the box statement takes the slaughter date and inspection number from the raw
    // material instead of the batch.
    bool m_comRegistroAbate = false;
};

} // namespace

// A fragment to append to a where clause, hence the leading "and"; the query must call
// kaldo_fin.cliente c. A customer's group is its head office's number, or its own when it has
// none, and one active member is enough for all: a branch without the flag qualifies if its head
// office has it.
QString CondicaoGrupoCnpjAtivo()
{
    return QStringLiteral(" and coalesce(c.cgc_matriz, c.cgc) in (select coalesce(g.cgc_matriz, g.cgc)"
                          " from kaldo_fin.cliente g where coalesce(g.ativo_safe_trace, 0) = 1)");
}

// Raises EConvertError, quoting the text, when NumeroInteiro finds no number; no default is
// substituted.
qint64 StrToInt64(const QString &texto)
{
    if (const std::optional<qlonglong> numero = NumeroInteiro(texto))
        return *numero;
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(texto));
}

// Turns a link name into the four schemas that stand for it in the local database, raising if the
// name is malformed or a schema is missing. The result becomes part of the SQL text, where a
// parameter cannot stand for a schema, so the name is limited to a letter followed by up to 29
// letters, digits or underscores. The link Norte gives "norte_kaldo_pec" and so on.
TEsquemasLink EsquemasDoLink(const QString &link)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    if (!identificador.match(link).hasMatch())
        throw Exception(tr("O link de banco de dados \"%1\" não é um nome válido.").arg(link));
    const QString prefixo = link.toLower() + QLatin1Char('_');
    const QStringList esquemas{prefixo + kEsquemasLocais.pec, prefixo + kEsquemasLocais.fis,
                               prefixo + kEsquemasLocais.ven, prefixo + kEsquemasLocais.fin};
    TQuery q;
    // Returns the names that do not exist, so an empty result means all four are there and the
    // message can list every missing one together. The array text can be put together by hand
    // because the accepted names contain no comma, brace or quote.
    q.SQL.SetText(QStringLiteral("/*PRG# 6176*/ select e.nome from unnest(cast(:esquemas as text[])) e(nome)"
                                 " where not exists (select 1 from pg_namespace n where n.nspname = e.nome)"
                                 " order by e.nome"));
    q.ParamByName(QStringLiteral("esquemas")).SetAsString(QLatin1Char('{') + esquemas.join(QLatin1Char(','))
                                                          + QLatin1Char('}'));
    q.Open();
    QStringList faltam;
    for (q.First(); !q.Eof(); q.Next())
        faltam << q.Fields(0).AsString();
    if (!faltam.isEmpty())
        throw Exception(tr("O link de banco de dados \"%1\" não tem os esquemas %2.")
                            .arg(link, faltam.join(QStringLiteral(", "))));
    auto citado = [](const QString &nome) -> QString { return QLatin1Char('"') + nome + QLatin1Char('"'); };
    // Quoted names are not folded to lower case by PostgreSQL, so they match only because the
    // prefix was lowered above.
    return {citado(esquemas[0]), citado(esquemas[1]), citado(esquemas[2]), citado(esquemas[3])};
}

// Runs the statement CarregarDadosRomaneio uses, so a caller learns which orders a build would
// include without reading their boxes. The romaneio comes first here, while the two functions
// below take the order first; both are doubles, so the compiler does not notice a swap.
QList<qlonglong> PedidosQualificados(double SequencialRomaneio, double SequencialPedido)
{
    TQuery q;
    q.SQL.SetText(sqlPedidos());
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(SequencialPedido);
    q.Open();
    QList<qlonglong> pedidos;
    for (q.First(); !q.Eof(); q.Next())
        pedidos << q.FieldByName(QStringLiteral("sequencial_pedido")).AsLargeInt();
    return pedidos;
}

// Fills an existing romaneio; 0 as SequencialPedido loads all its qualifying orders. The orders
// gather in a local list and are handed over at the end, so if one fails to load the romaneio
// keeps the orders it had.
void CarregarDadosRomaneio(romaneio &Romaneio, double SequencialPedido, double SequencialRomaneio)
{
    Carga carga;
    TQuery qPedidos;
    qPedidos.SQL.SetText(sqlPedidos());
    qPedidos.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(SequencialRomaneio);
    qPedidos.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(SequencialPedido);
    qPedidos.Open();
    std::vector<std::unique_ptr<pedido>> pedidos;
    // The total is a column of the rows themselves and can only be read when there is one; it
    // merely sizes the list in advance.
    if (!qPedidos.IsEmpty())
        pedidos.reserve(size_t(qPedidos.FieldByName(QStringLiteral("qtde_reg")).AsInteger()));
    for (qPedidos.First(); !qPedidos.Eof(); qPedidos.Next())
        pedidos.push_back(carga.lerPedido(qPedidos));
    Romaneio.pedidos.Atribui(std::move(pedidos));
}

// Returns a new romaneio owned by the caller, with an empty order list when nothing qualifies.
// EAbort passes through unchanged, and its handler must stay first since handlers are tried in
// order. Any other standard exception is raised again as Exception, with the context put before
// its message, so its original type, such as EConvertError, is lost to the caller.
std::unique_ptr<romaneio> GerarDadosRomaneio(double SequencialPedido, double SequencialRomaneio)
{
    try {
        auto r = std::make_unique<romaneio>();
        CarregarDadosRomaneio(*r, SequencialPedido, SequencialRomaneio);
        return r;
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &falha) {
        throw Exception(tr("Erro na geração dos dados de Integração Safe Trace: ") + MessageOf(falha));
    }
}

} // namespace DadosSafeTrace
