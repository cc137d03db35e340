#pragma once
// The console's manifest queries and the hand-over of ticked documents
// under a key of KALDO.CLAUSULA_IN.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class TDataSet;

enum class SelecaoMDFe {
    Entrada,       // Q_MDFe: released manifests the list handed over under key 16
    Selecionados,  // Q_MDFeSelecionado: the manifests under key 1
    // Q_MDFeRomaneioViagem: released manifests of a load list (its master
    // when it has one) and of a trip (:sequencial_romaneio, :id_cte_viagem)
    RomaneioViagem,
};

QString SqlMDFeConsole(SelecaoMDFe qual);

// Row of a dataset by its identifier column, built once for a whole walk.
class IndiceIdLinha
{
public:
    IndiceIdLinha(const TDataSet &dados, int coluna);
    // -1 when no row has that id.
    int linha(const QVariant &id) const;
    static qlonglong chave(const QVariant &id);

private:
    QHash<qlonglong, int> m_linhas;
};

// Clears the key and stores the ids under it with one statement, in one
// transaction (joined when the caller has one open).
void EntregarSelecao(int chave, const QList<QVariant> &ids);
