/*
 * Keeps one process-wide factory of transfer windows and makes windows through it, giving nullptr
 * while none is installed. The test recorder swaps in its own factory when constructed and puts
 * the previous one back when destroyed, so nested recorders must end in the reverse order of their
 * creation. The recorder's windows write their calls and their release back into it.
 */
#include "edoc/core/TransferenciaExpedicao.h"

#include "platform/core/Exceptions.h"

namespace {

TFabricaTransferenciaExpedicao &fabricaInstalada()
{
    // A local static is built on first use, so code that runs during static initialisation
    // elsewhere can already install a factory.
    static TFabricaTransferenciaExpedicao fabrica;
    return fabrica;
}

class TTransferenciaGravada final : public TTransferenciaExpedicao
{
public:
    TTransferenciaGravada(TGravadorTransferenciaExpedicao &gravador, std::shared_ptr<bool> vivo)
        : m_gravador(gravador), m_vivo(std::move(vivo)) {}
    ~TTransferenciaGravada() override
    {
        // A window may outlive its recorder. Both share this flag, which the recorder's destructor
        // clears, so a late window does not touch a counter that is gone.
        if (*m_vivo)
            ++m_gravador.liberados;
    }
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino) override
    {
        registra(QStringLiteral("SetarPedidoOrigemDestino"), AOrigem, ADestino);
        // Reached only when registra does not raise; after a failed call the window keeps its
        // earlier answer, false at first.
        m_finalizada = m_gravador.finalizada;
    }
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) override
    {
        registra(QStringLiteral("DesfazerTransferenciaPedidoOrigemDestino"), AOrigem, ADestino);
        return m_gravador.desfeita;
    }
    bool vFinalizadaTransferencia() const override { return m_finalizada; }

private:
    void registra(const QString &operacao, double origem, double destino)
    {
        m_gravador.chamadas.append({operacao, origem, destino});
        if (!m_gravador.falha.isEmpty())
            throw Exception(m_gravador.falha);
    }

    TGravadorTransferenciaExpedicao &m_gravador;
    std::shared_ptr<bool> m_vivo;
    bool m_finalizada = false;
};

} // namespace

TFabricaTransferenciaExpedicao DefineFabricaTransferenciaExpedicao(TFabricaTransferenciaExpedicao fabrica)
{
    return std::exchange(fabricaInstalada(), std::move(fabrica));
}

bool TransferenciaExpedicaoDisponivel()
{
    return bool(fabricaInstalada());
}

std::unique_ptr<TTransferenciaExpedicao> CriaTransferenciaExpedicao(QObject *owner)
{
    const TFabricaTransferenciaExpedicao &fabrica = fabricaInstalada();
    return fabrica ? fabrica(owner) : nullptr;
}

TGravadorTransferenciaExpedicao::TGravadorTransferenciaExpedicao() : m_vivo(std::make_shared<bool>(true))
{
    m_anterior = DefineFabricaTransferenciaExpedicao(
        [this, vivo = m_vivo](QObject *owner) -> std::unique_ptr<TTransferenciaExpedicao> {
            ++criados;
            ultimoDono = owner;
            return std::make_unique<TTransferenciaGravada>(*this, vivo);
        });
}

TGravadorTransferenciaExpedicao::~TGravadorTransferenciaExpedicao()
{
    *m_vivo = false;
    DefineFabricaTransferenciaExpedicao(std::move(m_anterior));
}
