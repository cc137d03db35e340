#pragma once
// The slip window as the console reaches it: created into
// F_eDocImpressaoBoleto, given the company and whether a title that already
// has a stored slip is sent again, asked to produce the slips of the
// selection the console wrote under KALDO.CLAUSULA_IN keys 9 (notes) and 10
// (titles), then released. The window lives in the slip area, which installs
// its factory when the module loads; until then no window can be made and
// the console's own lines report it.
#include <QString>

#include <functional>
#include <memory>

class TQuery;
class TReport;

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TJanelaBoleto
{
public:
    virtual ~TJanelaBoleto() = default;

    double Empresa = 0;
    // 0: every selected title's slip is listed; 1: a title that has a stored
    // slip is left out of the printing (a caller's "True" is 1).
    virtual void SetEnviaBoletoApenasSeNaoExistir(int valor) = 0;
    virtual int EnviaBoletoApenasSeNaoExistir() const = 0;
    // True when the run ended normally and no e-mail notice failed; a
    // validation failure shows its box and raises a silent abort.
    virtual bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel) = 0;
    // The trade bills of the notes under key 8: the window's query
    // (Q_Duplicata, opened by the caller) and its report (ppRpDuplicata).
    virtual TQuery &QueryDuplicata() = 0;
    virtual TReport &RelatorioDuplicata() = 0;
};

// The window being used by the console; null between uses.
extern TJanelaBoleto *F_eDocImpressaoBoleto;

class JanelaBoletoEdoc
{
public:
    using Fabrica = std::function<std::unique_ptr<TJanelaBoleto>()>;

    // A new slip window. Without an installed factory it raises an exception
    // naming the missing slip window.
    static std::unique_ptr<TJanelaBoleto> Criar();
    // Installs the factory (or a test's recorder); returns the one replaced.
    // An empty factory restores the default.
    static Fabrica Install(Fabrica fabrica);
};
