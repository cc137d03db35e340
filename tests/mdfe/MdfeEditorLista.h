/*
 * Stands in for the manifest list that hands its dataset to the editor. Lista opens a query
 * joining each manifest with its display columns, and caches edits until they are applied through
 * the statements of its update object. Those statements are generated from one column list, so
 * insert and update stay in step, while the joined display columns are left out of both. The
 * registers must be in the database and the default connection in place before a Lista is built,
 * because its constructor opens the query.
 */
#pragma once
// The list's header dataset as the manifest editor receives it: the
// manifest view with the display columns the editor's controls show, the
// list's insert, update and delete statements and its new-row defaults.
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"

#include <QDateTime>
#include <QStringList>
#include <QTest>

namespace MdfeEditorLista {

inline QString sqlLista()
{
    // These columns come from the joined tables and serve display; the editable ones arrive
    // through m.*.
    QString sql = QStringLiteral(
        "select m.*, case when m.forma_emissao = 1 then 'Normal' else 'Contingência' end desc_forma_emissao,\n"
        "       e.codigo_entidade emitente_codigo_entidade, pais.descricao emitente_pais,\n"
        "       cp.descricao desc_categoria_pedido, cf.codigo_classificacao, cf.codigo_ncm,\n"
        "       substr(cf.descricao, 1, 100) descricao_classificacao_fiscal, pr.codigo_produto");
    // One arg call replaces each %1 in the text, so n = 2 yields veiculo2_nome from
    // m.veiculo2_codigo and v2.renavam.
    for (int n = 1; n <= 4; ++n)
        sql += QStringLiteral(",\n       substr(kaldo_fro.descricao_equipamento(m.veiculo%1_codigo), 1, 30) veiculo%1_nome,"
                              " v%1.renavam veiculo%1_renavam, p%1.descricao veiculo%1_proprietario")
                   .arg(n);
    // Left joins keep a manifest listed when its category, product or classification is empty; an
    // inner join would drop it.
    sql += QStringLiteral(
        "\n  from kaldo_fis.v_mdfe m\n"
        "  left join kaldo_ven.entidade e on e.id_entidade = m.emitente_id_entidade\n"
        "  left join kaldo_fis.pais pais on pais.id_pais = e.id_pais\n"
        "  left join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = m.sequencial_categoria_pedido\n"
        "  left join kaldo_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = m.id_classificacao_fiscal\n"
        "  left join kaldo_ven.produto pr on pr.sequencial_produto = m.sq_produto_predominante\n");
    // Must cover the same numbers as the loop above, since each v and p alias used in the column
    // list is defined here.
    for (int n = 1; n <= 4; ++n)
        sql += QStringLiteral("  left join kaldo_fro.equipamento v%1 on v%1.codigo_equipamento = m.veiculo%1_codigo\n"
                              "  left join kaldo_fro.proprietario p%1 on p%1.codigo_proprietario = v%1.codigo_proprietario\n")
                   .arg(n);
    return sql + QStringLiteral(" order by m.id_mdfe");
}

// Each name serves both as column and as parameter, so an entry must match a column of
// kaldo_fis.mdfe and a field of the query. The id, origin and the two status columns are absent:
// the insert names them itself and the update leaves them alone.
inline const QStringList &colunas()
{
    static const QStringList lista = {
        QStringLiteral("codigo_empresa"), QStringLiteral("emitente_id_entidade"),
        QStringLiteral("sequencial_categoria_pedido"), QStringLiteral("modelo_id_documento"),
        QStringLiteral("modelo_codigo_documento"), QStringLiteral("serie"), QStringLiteral("numero_mdfe"),
        QStringLiteral("data_emissao"), QStringLiteral("tipo_emitente"), QStringLiteral("tipo_transportador"),
        QStringLiteral("uf_carregamento_inicial"), QStringLiteral("uf_carregamento_inicial_codigo"),
        QStringLiteral("uf_descarregamento_final"), QStringLiteral("uf_descarregamento_final_cod"),
        QStringLiteral("cep_inicial"), QStringLiteral("cep_final"), QStringLiteral("tipo_carga"),
        QStringLiteral("produto_predominante"), QStringLiteral("id_classificacao_fiscal"), QStringLiteral("gtin"),
        QStringLiteral("veiculo1_codigo"), QStringLiteral("veiculo2_codigo"), QStringLiteral("veiculo3_codigo"),
        QStringLiteral("veiculo4_codigo"), QStringLiteral("rntrc"), QStringLiteral("informacao_complementar"),
        QStringLiteral("informacao_fisco")};
    return lista;
}

// MainTable keeps a pointer to the upd member of the same object, so a Lista has to stay where it
// was built.
struct Lista
{
    TQuery MainTable;
    TUpdateSQL upd;

    Lista()
    {
        MainTable.SQL.SetText(sqlLista());
        // A joined result has no single table to write back to, so changes wait in the cache and
        // go out through the three statements of upd.
        MainTable.CachedUpdates = true;
        MainTable.UpdateObject = &upd;
        QStringList valores, atribuicoes;
        for (const QString &c : colunas()) {
            // For serie the two lists receive ":serie" and "serie = :serie". Filled in one pass,
            // the values keep the order of the column names in the insert.
            valores << QLatin1Char(':') + c;
            atribuicoes << c + QStringLiteral(" = :") + c;
        }
        upd.InsertSQL.SetText(QStringLiteral("insert into kaldo_fis.mdfe (id_mdfe, origem, situacao_mdfe, situacao_fechamento, ")
                              + colunas().join(QStringLiteral(", "))
                              + QStringLiteral(")\nvalues (:id_mdfe, :origem, :situacao_mdfe, :situacao_fechamento, ")
                              + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // The OLD_ parameter stands for the id as it was read, so the row is still found if the
        // field was edited.
        upd.ModifySQL.SetText(QStringLiteral("update kaldo_fis.mdfe set ") + atribuicoes.join(QStringLiteral(", "))
                              + QStringLiteral(" where id_mdfe = :OLD_ID_MDFE"));
        upd.DeleteSQL.SetText(QStringLiteral("delete from kaldo_fis.mdfe where id_mdfe = :OLD_ID_MDFE"));
        // Set before Open so that the first inserted row already gets its defaults. The insert
        // statement takes id, origin and both status values from these fields, and the fixed date
        // keeps results repeatable.
        MainTable.AfterInsert = [](TDataSet &d) {
            d.FieldByName(QStringLiteral("ID_MDFE")).SetValue(proximoId());
            d.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(1);
            d.FieldByName(QStringLiteral("ORIGEM")).SetValue(QStringLiteral("M"));
            d.FieldByName(QStringLiteral("SITUACAO_MDFE")).SetValue(QStringLiteral("D"));
            d.FieldByName(QStringLiteral("SITUACAO_FECHAMENTO")).SetValue(QStringLiteral("A"));
            d.FieldByName(QStringLiteral("TIPO_EMITENTE")).SetValue(1);
            d.FieldByName(QStringLiteral("TIPO_TRANSPORTADOR")).SetValue(QStringLiteral("NS"));
            d.FieldByName(QStringLiteral("DATA_EMISSAO")).SetValue(QDateTime(QDate(2026, 11, 5), QTime(10, 0)));
        };
        MainTable.Open();
    }

    // Static, so the AfterInsert lambda can call it without capturing the object.
    static qlonglong proximoId()
    {
        // The offset of 100 leaves room for low ids that tests write by hand: a sequence value of
        // 5 becomes 105. A number drawn for a row that is later cancelled is not given out again.
        TQuery q;
        q.SQL.Add(QStringLiteral("select nextval('kaldo_fis.sq_mdfe') + 100"));
        q.Open();
        return q.Fields(0).AsLargeInt();
    }

    // Reads the id of each row by index, so the current record stays put until a match is found.
    // The same zero-based index then goes to SetRecNo.
    void posiciona(qlonglong id)
    {
        const int coluna = MainTable.FieldByName(QStringLiteral("ID_MDFE")).Index();
        for (int i = 0; i < MainTable.RecordCount(); ++i) {
            if (MainTable.ValueAt(i, coluna).toLongLong() == id) {
                MainTable.SetRecNo(i);
                return;
            }
        }
        // QFAIL marks the test as failed but returns from this function alone; the calling test
        // goes on, with the current record unchanged.
        QFAIL("manifest not listed");
    }
};

} // namespace MdfeEditorLista
