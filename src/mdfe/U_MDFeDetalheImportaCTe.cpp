// Copies a CT-e's commercial data into the manifest after its CT-e row was
// typed.
#include "mdfe/U_MDFeDetalhe.h"

#include "mdfe/core/ImportaDadosCTe.h"
#include "platform/core/Exceptions.h"

// Every CT-e of the manifest is read again, not only the new one, so data
// of CT-e brought by a trip arrives with the next CT-e typed. The rows are
// stored by the copy itself; the editor takes the header fields it changed
// and shows the lists again.
void TF_MDFeDetalhe::importarDadosCTe()
{
    verificaGravacao();
    gravaCabecalhoAntes(true);
    const QString informacao = VariantText::AsString(valor(QStringLiteral("INFORMACAO_COMPLEMENTAR")));
    const ImportaDadosCTe::TResultado r = ImportaDadosCTe::ImportarDadosCTe(
        podeGravar(), VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))), valor(QStringLiteral("EMITENTE_CNPJ")),
        informacao);
    if (r.rntrc)
        defineCampo(QStringLiteral("RNTRC"), *r.rntrc);
    if (r.informacaoComplementar != informacao)
        defineCampo(QStringLiteral("INFORMACAO_COMPLEMENTAR"), r.informacaoComplementar);
    for (TQuery *q : {&Q_MDfeCiot, &Q_ValePedagio, &Q_mdfe_seguro, &Q_Contratante})
        reabre(*q);
    if (r.recusa) {
        mensagem(r.recusa->texto, TMsgDlgType::mtError);
        Abort();
    }
}
