// The NF-e TX2 block of the console: the work lives in edoc/core
// (TGeradorNFeTX2, TSituacaoNFe); these methods hand it the console's
// manager client and progress log, and what only the console knows: the
// environment label, the user's print preference and the sales parameters.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "edoc/core/NFeEnvio.h"
#include "edoc/core/NFeSituacao.h"
#include "edoc/core/NFeTX2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <map>
#include <memory>

namespace {

// The status writer, the generator and the send road of one open console,
// released with it.
struct GeracaoNFe
{
    GeracaoNFe(ManagerClient &manager, const TGeradorNFeTX2::Log &log)
        : gerador(manager, log, situacao), envio(manager, log, gerador, situacao)
    {
    }
    TSituacaoNFe situacao;
    TGeradorNFeTX2 gerador;
    TEnvioNFe envio;
};

std::map<const TF_eDoc *, std::unique_ptr<GeracaoNFe>> &geracoes()
{
    static std::map<const TF_eDoc *, std::unique_ptr<GeracaoNFe>> map;
    return map;
}

GeracaoNFe &geracaoDe(TF_eDoc *console)
{
    auto &map = geracoes();
    auto it = map.find(console);
    if (it != map.end())
        return *it->second;
    auto geracao = std::make_unique<GeracaoNFe>(console->IdHTTP1, [console](const QString &texto, const QColor &cor) {
        console->exibirLog(texto, TColor(cor.red() | (cor.green() << 8) | (cor.blue() << 16)));
    });
    QObject::connect(console, &QObject::destroyed, [console] { geracoes().erase(console); });
    return *map.emplace(console, std::move(geracao)).first->second;
}

using ConsoleCampos::inteiroDe;
using ConsoleCampos::textoDe;

} // namespace

TGeradorNFeTX2 &TF_eDoc::geradorNFeTX2()
{
    return geracaoDe(this).gerador;
}

TEnvioNFe &TF_eDoc::envioNFe()
{
    return geracaoDe(this).envio;
}

TParametrosTX2NFe TF_eDoc::parametrosTX2NFe()
{
    TParametrosTX2NFe p;
    p.ambiente = lblAmbiente->text();
    // A preference row being appended does not exist yet.
    const bool existePreferencia = m_preferenciaCarregada && Q_UsuarioPreferencias.Active()
                                   && !Q_UsuarioPreferencias.IsEmpty()
                                   && Q_UsuarioPreferencias.State() != TDataSetState::dsInsert;
    p.impressora = impressoraEdocNFe(existePreferencia, inteiroDe(Q_UsuarioPreferencias, "utiliza_impressao_edoc"),
                                     textoDe(Q_UsuarioPreferencias, "impressora"), ComboBoxImpressoras->currentIndex() <= 0);
    p.naoEnviaTransp = inteiroDe(Q_ParametrosVendas, "nao_enviar_transp_op_intermun");
    p.emitentePessoaFisica = textoDe(Q_ParametrosVendas, "tipo_pessoa").trimmed().toUpper() == QLatin1String("F");
    return p;
}

void TF_eDoc::gerarNFe(TNFe &nfe)
{
    geradorNFeTX2().gerarNFe(nfe, parametrosTX2NFe());
}

void TF_eDoc::setarSituacaoNFeDigitacao(double id_nota)
{
    geracaoDe(this).situacao.setarSituacaoNFeDigitacao(qlonglong(id_nota));
}
