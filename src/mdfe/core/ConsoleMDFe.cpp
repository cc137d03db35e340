/*
 * Holds one process-wide console factory and builds consoles from it on request. The recorder
 * swaps its own factory in when constructed and puts the previous one back when destroyed, so
 * nested recorders must end in reverse order of creation. Each recorded console appends the ids it
 * finds under key 16 to the recorder that made it.
 */
#include "mdfe/core/ConsoleMDFe.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"

namespace {

TFabricaConsoleMDFe &fabricaInstalada()
{
    static TFabricaConsoleMDFe fabrica;
    return fabrica;
}

class TConsoleGravado final : public TConsoleMDFe
{
public:
    TConsoleGravado(TGravadorConsoleMDFe &gravador, std::shared_ptr<bool> vivo)
        : m_gravador(gravador), m_vivo(std::move(vivo)) {}
    ~TConsoleGravado() override
    {
        // The flag is shared with the recorder, whose destructor turns it false, so a console
        // freed later does not touch the dead reference.
        if (*m_vivo)
            ++m_gravador.liberados;
    }
    void gerenciarMDFe() override
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("select numero from kaldo.clausula_in where chave = 16 order by numero"));
        q.Open();
        QList<qlonglong> ids;
        for (; !q.Eof(); q.Next())
            ids.append(q.Fields(0).AsLargeInt());
        q.Close();
        // Recorded before the throw, so a failing call leaves its entry too.
        m_gravador.chamadas.append(ids);
        if (!m_gravador.falha.isEmpty())
            throw Exception(m_gravador.falha);
    }

private:
    TGravadorConsoleMDFe &m_gravador;
    std::shared_ptr<bool> m_vivo;
};

} // namespace

TFabricaConsoleMDFe DefineFabricaConsoleMDFe(TFabricaConsoleMDFe fabrica)
{
    return std::exchange(fabricaInstalada(), std::move(fabrica));
}

bool ConsoleMDFeDisponivel()
{
    return bool(fabricaInstalada());
}

std::unique_ptr<TConsoleMDFe> CriaConsoleMDFe(QObject *owner)
{
    // An empty factory must be tested first, because calling an empty std::function throws.
    const TFabricaConsoleMDFe &fabrica = fabricaInstalada();
    return fabrica ? fabrica(owner) : nullptr;
}

TGravadorConsoleMDFe::TGravadorConsoleMDFe() : m_vivo(std::make_shared<bool>(true))
{
    m_anterior = DefineFabricaConsoleMDFe([this, vivo = m_vivo](QObject *owner) -> std::unique_ptr<TConsoleMDFe> {
        ++criados;
        ultimoDono = owner;
        return std::make_unique<TConsoleGravado>(*this, vivo);
    });
}

TGravadorConsoleMDFe::~TGravadorConsoleMDFe()
{
    *m_vivo = false;
    DefineFabricaConsoleMDFe(std::move(m_anterior));
}
