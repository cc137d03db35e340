#pragma once
// The slip window the console uses without showing it: the console creates
// it into F_eDocImpressaoBoleto, sets the company and whether stored slips
// are sent again, calls GerenciarGeracaoBoleto and releases it. The run
// itself is TGeracaoBoleto; the window gives it its boxes, the range
// warning, the console's state and log and the notification composer.
// Shown, it offers the direct printing of the notes' slips (the hidden
// button "&Impressão"); it also carries the CobreBemX path of the build and
// the trade-bill query and report the console previews.
#include "boleto/core/U_BoletoCobreBemX.h"
#include "boleto/core/U_BoletoDuplicata.h"
#include "boleto/core/U_BoletoGeracao.h"
#include "edoc/core/JanelaBoletoEdoc.h"
#include "framework/C_Filter.h"

#include <memory>

class TF_eDocImpressaoBoleto : public TFilter, public TJanelaBoleto
{
    Q_OBJECT

public:
    explicit TF_eDocImpressaoBoleto(QWidget *owner = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    QToolButton *B_ImpressaoLaser;  // hidden until a caller shows it
    QToolButton *B_Sair;

    void FormCreate() override;
    void FormShow() override;
    // Prints the slips of the notes under key 9 straight to the printer,
    // one per title, storing and sending nothing.
    void B_ImpressaoLaserClick();
    void b_SairClick();

    void SetEnviaBoletoApenasSeNaoExistir(int valor) override;
    int EnviaBoletoApenasSeNaoExistir() const override;
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel) override;
    TQuery &QueryDuplicata() override { return Q_Duplicata; }
    TReport &RelatorioDuplicata() override { return ppRpDuplicata; }
    bool GerarBoleto(const QString &Origem, const QString &Operacao, int OpcaoValor, const QDate &DataBase,
                     const QString &Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);

    // The run and its state (cobBoleto, the queries); made by FormCreate.
    TGeracaoBoleto &Geracao() { return *m_geracao; }

    // The CobreBemX path of a title (the component and its image folder
    // stay with the window until it goes).
    void ImprimirBoletoCobreBemX(TGeracaoBoleto &geracao);
    TBoletoCobreBemX &CobreBemX() { return m_cobreBemX; }

    // The trade bills of the notes under key 8.
    TDuplicata Duplicata;
    TQuery &Q_Duplicata;
    TReport &ppRpDuplicata;

    // The console's state as the run reads it.
    static bool ConsoleExibida();
    static bool ConsoleComAbaNFeOuNFSe();
    static bool ConsoleComAbaNFSe();

private:
    TSaidaGeracaoBoleto saida();
    std::unique_ptr<TGeracaoBoleto> m_geracao;
    TBoletoCobreBemX m_cobreBemX;
    int m_enviaBoletoApenasSeNaoExistir = 0;
};

// Installs the window behind the console's slip-window seam (done when the
// module loads; tests call it themselves).
void InstalaJanelaBoleto();
