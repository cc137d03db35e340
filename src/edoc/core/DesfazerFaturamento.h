#pragma once
// The statements of the undo of the invoicing of load-list notes and trip
// CT-e: the order undo of the sales package, the retained ICMS-ST control
// rows an exit note used, the load list's entry current account and the
// CT-e undo of the fiscal package. The console runs them (one load-list
// row's steps in one transaction).
#include <QString>

// KALDO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO (:seq_romaneio, :sequencial_pedido).
QString SqlDesfazerFaturamento();
// Every control row of :P_NOTA_SAIDA.
QString SqlVerificaControle();
// The control rows of :nota_saida with their entry-note item (same entry
// note and material), by id.
QString SqlControleIcmsStNota();
// Over the control rows of the entry note and material that belong to other
// exit notes: the item's quantity minus all their used units, and the first
// such row's id (:nota_entrada, :material, :nota_saida).
QString SqlRestanteIcmsSt();
QString SqlAtualizaIcmsStDisponivel();
QString SqlExcluiControleIcmsSt();
// A row when an order of :romaneio has an item with an entry current account
// whose product's material has an EFD item type, and the item has shipped
// boxes.
QString SqlRomaneioContaCorrenteEntrada();
// KALDO_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO (0, :p_id_cte) and
// DESFATURAR_CTE (:p_id_viagem, :p_id_cte).
QString SqlDesfaturarCTeRomaneio();
QString SqlDesfaturarCTe();
