/*
 * Builds the manifest queries, hands selected ids to keyed statements and finds the row of an id
 * in a data set. EntregarSelecao() writes the ids to kaldo.clausula_in under a key, and statements
 * such as the Entrada and selected ones read them back with a subselect, so it has to run before
 * they are opened. IndiceIdLinha and EntregarSelecao() share one conversion from QVariant to whole
 * number, so an id read from a grid and the same id in a selection compare equal.
 */
#include "edoc/core/SelecaoEdoc.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

namespace {

// Columns of kaldo_fis.mdfe the console shows and its operations read;
// the stored TX2, XML and cancellation XML stay in the table.
const char *const colunasMDFe =
    "m.id_mdfe, m.codigo_empresa, m.origem, m.situacao_mdfe, m.situacao_fechamento, m.tipo_ambiente,\n"
    "       m.data_criacao, m.usuario_criacao, m.modelo_id_documento, m.modelo_codigo_documento,\n"
    "       m.sequencial_categoria_pedido, m.serie, m.numero_mdfe, m.data_emissao, m.data_saida,\n"
    "       m.modalidade_transporte, m.forma_emissao, m.processo_emissao, m.processo_emissao_versao,\n"
    "       m.tipo_emitente, m.tipo_transportador, m.chave_acesso, m.chave_acesso_digito, m.sequencial_romaneio,\n"
    "       m.emitente_id_entidade, m.emitente_cnpj, m.emitente_inscricao_estadual, m.emitente_razao_social,\n"
    "       m.emitente_nome_fantasia, m.emitente_cep, m.emitente_endereco, m.emitente_endereco_numero,\n"
    "       m.emitente_complemento, m.emitente_bairro, m.emitente_fone, m.emitente_email, m.emitente_municipio_id,\n"
    "       m.emitente_municipio_codigo, m.emitente_municipio_nome, m.emitente_uf, m.emitente_uf_codigo_ibge,\n"
    "       m.emitente_rntrc, m.uf_carregamento_inicial, m.uf_carregamento_inicial_codigo,\n"
    "       m.uf_descarregamento_final, m.uf_descarregamento_final_cod, m.cep_inicial, m.cep_final,\n"
    "       m.total_quantidade_cte, m.total_quantidade_ct, m.total_quantidade_nfe, m.total_quantidade_nf,\n"
    "       m.total_valor_mercadoria_transp, m.total_peso_bruto_carga, m.total_unidade_medida_carga, m.tipo_carga,\n"
    "       m.sq_produto_predominante, m.produto_predominante, m.id_classificacao_fiscal, m.gtin,\n"
    "       m.informacao_fisco, m.informacao_complementar, m.rntrc, m.ciot, m.cnpj_responsavel_ciot,\n"
    "       m.veiculo1_codigo, m.veiculo2_codigo, m.veiculo3_codigo, m.veiculo4_codigo,\n"
    "       m.veiculo1_placa, m.veiculo1_tara, m.veiculo1_capacidadekg, m.veiculo1_capacidadem3, m.veiculo1_uf,\n"
    "       m.veiculo1_tipo_rodado, m.veiculo1_tipo_carroceria, m.veiculo1_outro_proprietario,\n"
    "       m.veiculo1_proprietario_id_ent, m.veiculo1_proprietario_rntc, m.veiculo1_proprietario_tipo,\n"
    "       m.veiculo1_proprietario_uf, m.veiculo1_proprietario_cpf_cnpj, m.veiculo1_proprietario_nome,\n"
    "       m.veiculo1_proprietario_ie,\n"
    "       m.veiculo2_placa, m.veiculo2_tara, m.veiculo2_capacidadekg, m.veiculo2_capacidadem3, m.veiculo2_uf,\n"
    "       m.veiculo2_tipo_rodado, m.veiculo2_tipo_carroceria, m.veiculo2_outro_proprietario,\n"
    "       m.veiculo2_proprietario_id_ent, m.veiculo2_proprietario_rntc, m.veiculo2_proprietario_tipo,\n"
    "       m.veiculo2_proprietario_uf, m.veiculo2_proprietario_cpf_cnpj, m.veiculo2_proprietario_nome,\n"
    "       m.veiculo2_proprietario_ie,\n"
    "       m.veiculo3_placa, m.veiculo3_tara, m.veiculo3_capacidadekg, m.veiculo3_capacidadem3, m.veiculo3_uf,\n"
    "       m.veiculo3_tipo_rodado, m.veiculo3_tipo_carroceria, m.veiculo3_outro_proprietario,\n"
    "       m.veiculo3_proprietario_id_ent, m.veiculo3_proprietario_rntc, m.veiculo3_proprietario_tipo,\n"
    "       m.veiculo3_proprietario_uf, m.veiculo3_proprietario_cpf_cnpj, m.veiculo3_proprietario_nome,\n"
    "       m.veiculo3_proprietario_ie,\n"
    "       m.veiculo4_placa, m.veiculo4_tara, m.veiculo4_capacidadekg, m.veiculo4_capacidadem3, m.veiculo4_uf,\n"
    "       m.veiculo4_tipo_rodado, m.veiculo4_tipo_carroceria, m.veiculo4_outro_proprietario,\n"
    "       m.veiculo4_proprietario_id_ent, m.veiculo4_proprietario_rntc, m.veiculo4_proprietario_tipo,\n"
    "       m.veiculo4_proprietario_uf, m.veiculo4_proprietario_cpf_cnpj, m.veiculo4_proprietario_nome,\n"
    "       m.veiculo4_proprietario_ie,\n"
    "       m.usuario_transmissao, m.data_autorizacao, m.data_cancelamento, m.usuario_cancelamento,\n"
    "       m.numero_protocolo_cancelamento, m.justificativa_cancelamento, m.data_encerramento,\n"
    "       m.numero_protocolo_encerramento, m.usuario_encerramento, m.contingencia_data,\n"
    "       m.contingencia_justificativa";

} // namespace

// The select head and columns are common, and each branch adds its own from, where and, for two of
// them, order by. The head ends without a line break or comma, so a branch must begin with one or
// the other.
QString SqlMDFeConsole(SelecaoMDFe qual)
{
    // Each counter gets its own coalesce() because one null would make the whole sum null: 3,
    // null, 2 and null give 5.
    QString sql = QStringLiteral(
        "/*9038*/\n"
        "select 1 sel, 'MDF' especie,\n"
        "       substr(kaldo_fis_pkg_mdfe.descricao_situacao(m.situacao_mdfe), 1, 100) descricao_situacao,\n"
        "       substr(kaldo_fis_pkg_mdfe.descricao_forma_emissao(m.forma_emissao), 1, 100) modo,\n"
        "       substr(kaldo_fis_pkg_mdfe.descricao_tipo_emitente(m.tipo_emitente), 1, 100) descricao_tipo_emitente,\n"
        "       coalesce(m.total_quantidade_cte, 0) + coalesce(m.total_quantidade_ct, 0)\n"
        "       + coalesce(m.total_quantidade_nfe, 0) + coalesce(m.total_quantidade_nf, 0) total_quantidade_doc,\n"
        "       cast(null as text) linha_digitavel,\n"
        "       ");
    sql += QLatin1String(colunasMDFe);
    if (qual == SelecaoMDFe::Entrada) {
        sql += QStringLiteral(
            "\n  from kaldo_fis.mdfe m\n"
            " where m.id_mdfe in (select c.numero from kaldo.clausula_in c where c.chave = 16)\n"
            "   and m.situacao_fechamento = 'F'\n"
            " order by m.numero_mdfe");
    } else if (qual == SelecaoMDFe::RomaneioViagem) {
        // Reads no key table; both parameters must be bound. The parentheses around the or matter:
        // without them the closed-only condition would cover just the load-list side, and open
        // manifests of the trip would slip in.
        sql += QStringLiteral(
            "\n  from kaldo_fis.mdfe m\n"
            " where m.situacao_fechamento = 'F'\n"
            "   and (m.sequencial_romaneio = coalesce((select r.sequencial_romaneio_mestre from kaldo_ven.romaneio r\n"
            "                                           where r.sequencial_romaneio = :sequencial_romaneio),\n"
            "                                         :sequencial_romaneio)\n"
            "        or m.id_mdfe in (select d.id_mdfe from kaldo_fis.mdfe_documento d\n"
            "                           join kaldo_fis.cte_viagem_pedido p on p.id_cte_viagem_pedido = d.id_cte_viagem_pedido\n"
            "                          where p.id_cte_viagem = :id_cte_viagem))\n"
            " order by m.numero_mdfe");
    } else {
        // Starts with a comma because it extends the column list with the protocol and the
        // authorization time as text, with a T between date and time. Open manifests are included
        // here, and there is no order by, so callers cannot count on the row order.
        sql += QStringLiteral(
            ",\n       m.numero_protocolo,\n"
            "       to_char(m.data_autorizacao, 'YYYY-MM-DD\"T\"HH24:MI:SS') data_hora_evento\n"
            "  from kaldo_fis.mdfe m\n"
            " where m.id_mdfe in (select c.numero from kaldo.clausula_in c where c.chave = 1)");
    }
    return sql;
}

// Takes one pass over the rows so that later lookups need no scan. The row numbers are those at
// construction time; if the rows are sorted or reloaded, a new index is needed. When an id occurs
// twice, the later row wins.
IndiceIdLinha::IndiceIdLinha(const TDataSet &dados, int coluna)
{
    const int total = dados.FetchedCount();
    m_linhas.reserve(total);
    for (int i = 0; i < total; ++i)
        m_linhas.insert(chave(dados.ValueAt(i, coluna)), i);
}

// Gives -1 for an id that is not indexed, so test the result before using it as a row number.
int IndiceIdLinha::linha(const QVariant &id) const
{
    return m_linhas.value(chave(id), -1);
}

// Brings ids of different variant types to one key: the integer 12, the text "12" and the text
// "12.0" all become 12.
qlonglong IndiceIdLinha::chave(const QVariant &id)
{
    bool ok = false;
    // The integer reading comes first because a double holds whole numbers exactly only up to
    // 2^53; 9007199254740993 would come back as 9007199254740992. The double is used only when
    // this fails, and an invalid variant or text that is no number ends up as 0.
    const qlonglong inteiro = id.toLongLong(&ok);
    return ok ? inteiro : qRound64(id.toDouble());
}

// Stores the ids for the statements that read this key. An empty list skips the insert but still
// goes through LimpaClausulaIn() and the commit. Repeated ids are stored repeatedly, which does
// not multiply rows in statements that test them with in (select ...).
void EntregarSelecao(int chave, const QList<QVariant> &ids)
{
    TQuery insere;
    // Opened before LimpaClausulaIn() so that the clearing and the insert belong to one unit; an
    // exception from either one skips the Commit() at the end.
    TTransaction transacao(insere.Database());
    LimpaClausulaIn(chave);
    if (!ids.isEmpty()) {
        // One statement for the whole selection: the ids travel as one
        // bound array literal of plain integers.
        QString lista;
        // Eight characters per id is only a starting size; longer ids make the string grow.
        lista.reserve(ids.size() * 8);
        lista += QLatin1Char('{');
        for (int i = 0; i < ids.size(); ++i) {
            if (i)
                lista += QLatin1Char(',');
            // QString::number() writes no group separators, so the commas in the literal only
            // separate elements: ids 5 and "7" give {5,7}. With nothing but digits, signs and
            // commas, the elements need no quoting.
            lista += QString::number(IndiceIdLinha::chave(ids[i]));
        }
        lista += QLatin1Char('}');
        // The list is bound as text, so the cast is what turns it into an array; unnest() then
        // yields one row per id, each paired with the same key.
        insere.SQL.SetText(QStringLiteral(
            "insert into kaldo.clausula_in (chave, numero)\n"
            "select :chave, x from unnest(cast(:ids as numeric[])) x"));
        insere.ParamByName(QStringLiteral("chave")).SetAsInteger(chave);
        insere.ParamByName(QStringLiteral("ids")).SetAsString(lista);
        insere.ExecSQL();
    }
    transacao.Commit();
}
