#pragma once
// The commercial data of a manifest's CT-e copied into the manifest, without
// its window: the RNTRC, the CIOT codes, the toll vouchers, the insurance
// with its endorsements and the contractors by the taker's role. What the
// manifest already has is never added again. Each step reads its CT-e data
// and the manifest's rows in one statement, whatever the number of CT-e;
// each row added is then written and committed on its own.
// Everything runs on the alias "Data_Base" with bound values.
#include "mdfe/core/ComercialMDFe.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace ImportaDadosCTe {

struct TResultado
{
    // The RNTRC of the first CT-e that has one; nullopt when none has.
    std::optional<QString> rntrc;
    // The complementary information with the text of every endorsement added.
    QString informacaoComplementar;
    int ciots = 0;
    int valesPedagio = 0;
    int seguros = 0;
    int averbacoes = 0;
    int contratantes = 0;
    // A contractor refused by its checks: the operation stopped there, the
    // rows added before it stay stored.
    std::optional<ComercialMDFe::TRecusa> recusa;
};

// Runs the copy for the manifest. podeGravar is the editor's write guard:
// when false it aborts silently before reading anything. emitenteCnpj is
// the header's EMITENTE_CNPJ (the responsible of insurance code 4) and
// informacaoComplementar the header's current text.
TResultado ImportarDadosCTe(bool podeGravar, qlonglong idMdfe, const QVariant &emitenteCnpj,
                            const QString &informacaoComplementar);

} // namespace ImportaDadosCTe
