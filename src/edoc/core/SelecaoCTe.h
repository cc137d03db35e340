#pragma once
// The console's CT-e queries: the CT-e tab (the CT-e under key 15), the
// trip tab (the CT-e of the trips under key 14), the selected CT-e (key 1)
// and the manifests a trip or load list carries.
#include <QString>

enum class SelecaoCTe {
    Avulso,         // Q_Cte: closed CT-e under key 15
    Viagem,         // Q_Viagem: closed CT-e of the trips under key 14
    Selecionados,   // Q_CTeSelecionado: the CT-e under key 1
    ViagemRomaneio, // Q_ViagemCteNfe: closed CT-e of the trips of the orders of :sequencial_romaneio
};

QString SqlCTeConsole(SelecaoCTe qual);

// Q_VerificaFatVia_MDFe: ids of the manifests of a load list (its master
// when it has one) and of a trip (:sequencial_romaneio, :id_cte_viagem).
QString SqlVerificaFatViaMDFe();
