/*
 * Supplies the SQL texts for taking back an invoicing; each function returns a constant text and
 * runs nothing, so binding, execution and the transaction belong to the caller. The ICMS-ST
 * statements feed one another: the control rows of the exit note give the entry note and material
 * for the remaining-quantity query, whose quantity and id fit the parameters of the update. The
 * delete removes the very rows that the first query reads, so it has to run after them.
 */
#include "edoc/core/DesfazerFaturamento.h"

QString SqlDesfazerFaturamento()
{
    return QStringLiteral("/*PRG# 9038*/ select kaldo_ven_pkg_nota_saida.desfazer_faturamento(:seq_romaneio,"
                          " :sequencial_pedido)");
}

QString SqlVerificaControle()
{
    return QStringLiteral(
        "/*PRG# 9038*/ select * from kaldo_ven.controle_icmsst_retido where sequencial_nota_saida = :P_NOTA_SAIDA");
}

QString SqlControleIcmsStNota()
{
    // The inner join leaves out a control row whose entry item no longer exists, while the delete
    // by exit note still removes it.
    return QStringLiteral(R"(/*PRG# 9038*/
select c.id_controle_icmsst_retido, c.sequencial_nota_entrada, c.codigo_material
  from kaldo_ven.controle_icmsst_retido c
  join kaldo_mat.item_entrada i on i.sequencial_nota_entrada = c.sequencial_nota_entrada
                               and i.codigo_material = c.codigo_material
 where c.sequencial_nota_saida = :nota_saida
 order by c.id_controle_icmsst_retido)");
}

QString SqlRestanteIcmsSt()
{
    // The window sum runs over the whole filtered set, so each row carries the same remainder: 100
    // units entered, with 30 and 20 used by other exit notes, gives 50 on both rows. No row comes
    // back when no other exit note used the item.
    return QStringLiteral(R"(/*PRG# 9038*/
select c.id_controle_icmsst_retido,
       i.quantidade - sum(c.unidades_utilizadas) over () quantidade_restante
  from kaldo_ven.controle_icmsst_retido c
  join kaldo_mat.item_entrada i on i.sequencial_nota_entrada = c.sequencial_nota_entrada
                               and i.codigo_material = c.codigo_material
 where c.sequencial_nota_entrada = :nota_entrada
   and c.codigo_material = :material
   and c.sequencial_nota_saida <> :nota_saida
 order by c.id_controle_icmsst_retido)");
}

QString SqlAtualizaIcmsStDisponivel()
{
    return QStringLiteral("/*PRG# 9038*/ update kaldo_ven.controle_icmsst_retido set unidades_disponiveis = :restante"
                          " where id_controle_icmsst_retido = :id_controle");
}

QString SqlExcluiControleIcmsSt()
{
    return QStringLiteral(
        "/*PRG# 9038*/ delete from kaldo_ven.controle_icmsst_retido where sequencial_nota_saida = :nota_saida");
}

QString SqlRomaneioContaCorrenteEntrada()
{
    // Tests for presence only: a missing link in the inner joins simply yields no row.
    return QStringLiteral(R"(/*PRG# 9038*/
select 1
  from kaldo_ven.pedido p
  join kaldo_ven.item_pedido ip on ip.sequencial_pedido = p.sequencial_pedido
  join kaldo_ven.conta_corrente_produto cc on cc.seq_conta_corrente = ip.seq_conta_corrente_entrada
  join kaldo_ven.produto pr on pr.sequencial_produto = cc.sequencial_produto
  join kaldo_mat.material m on m.codigo_material = pr.codigo_material
  join kaldo_fis.tipo_item_efd t on t.id_tipo_item_efd = m.id_tipo_item_efd
 where p.sequencial_romaneio = :romaneio
   and exists (select 1 from kaldo_ven.item_pedido_lote l where l.sequencial_item_pedido = ip.sequencial_item_pedido)
 limit 1)");
}

QString SqlDesfaturarCTeRomaneio()
{
    return QStringLiteral("/*PRG# 9038*/ select kaldo_fis_pkg_cte.desfaturar_cte_romaneio(0, :p_id_cte)");
}

QString SqlDesfaturarCTe()
{
    return QStringLiteral("/*PRG# 9038*/ select kaldo_fis_pkg_cte.desfaturar_cte(:p_id_viagem, :p_id_cte)");
}
