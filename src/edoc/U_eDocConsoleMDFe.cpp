// The console behind the manifest list's e-Doc button: made with the list
// as owner, held in F_eDoc while the list runs it, freed when the list lets
// it go.
#include "edoc/U_eDoc.h"
#include "mdfe/core/ConsoleMDFe.h"

namespace {

class TConsoleMDFeEdoc final : public TConsoleMDFe
{
public:
    explicit TConsoleMDFeEdoc(QObject *owner)
        : m_console(TForm::Create<TF_eDoc>(qobject_cast<QWidget *>(owner)))
    {
        F_eDoc = m_console;
    }
    ~TConsoleMDFeEdoc() override { m_console->Free(); }
    void gerenciarMDFe() override { m_console->gerenciarMDFe(); }

private:
    TF_eDoc *m_console;
};

} // namespace

void InstalaConsoleMDFe()
{
    DefineFabricaConsoleMDFe([](QObject *owner) -> std::unique_ptr<TConsoleMDFe> {
        return std::make_unique<TConsoleMDFeEdoc>(owner);
    });
}

namespace {
// The module's list finds the console as soon as the library is loaded.
const bool consoleInstalado = (InstalaConsoleMDFe(), true);
} // namespace
