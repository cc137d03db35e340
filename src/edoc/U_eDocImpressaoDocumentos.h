#pragma once
// "Impressão de Documentos" of the CT-e under key 16: the service contract
// and the carrier declaration (document models, one per CT-e, the CT-e
// published under key 17 while its model is produced), the freight letter
// and the trip fuelling orders (printed by the open console). The model
// engine is the document-model window's, with run-time queries named
// "RBspd_" + NOME linked to their masters, no parameters, the suite found
// once at show and started once per click.
#include "framework/C_Print_Form5.h"

#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class TDataSource;
class TQuery;
class TReport;
class TComponentePipeline;
class CopiasModeloOffice;

class TF_eDocImpressaoDocumentos : public TF_Print_Form5
{
    Q_OBJECT

public:
    explicit TF_eDocImpressaoDocumentos(QWidget *owner = nullptr);
    ~TF_eDocImpressaoDocumentos() override;

    QCheckBox *chkContrato;
    QCheckBox *chkDeclaracao;
    QCheckBox *chkCartaFrete;
    QCheckBox *chkAbastecimento;
    std::unique_ptr<TQuery> ppQ_Reports;
    TDataSource *ppDS_Reports;
    TComponentePipeline *pp_Reports;

    QString DiretorioTemp;
    QString Software;  // "OPENOFFICE" or "NENHUM", found at show
    std::unique_ptr<TReport> CurrentReport;
    QString OpenOffice;
    bool OpenDesktop = false;
    QStringList DocOpenOffice;
    int cont = 0;
    QString NovoDocumento, AntigoDocumento;  // kept, unused

    // The console's papers; by default the open console's imprimeCartaFrete
    // and previewAbastecimentoViagem (p_imprimir: true to print).
    std::function<void(bool p_imprimir)> ImprimeCartaFrete;
    std::function<void(bool p_imprimir)> AbastecimentoViagem;

    void FormCreate() override;
    void FormShow() override;
    void B_VisualizaClick() override;
    void B_ImprimeClick() override;
    void Executa(QObject *sender);

    void RemoveFonteDados(double modelo);
    void CriaFonteDados(const QString &tipo, double modelo);
    void AtualizaDetalhes(TDataSet &dataSet);
    void CriaReportModelo();
    void VisualizaModeloReport(double modelo);
    void ImprimeModeloReport(double modelo);
    QString DetectaSoftware();
    void IniciaOpenOffice();
    void FechaOffice();
    void PreparaModeloOpenOffice(double modelo, QObject *Sender);
    void PreencheDocumentos(const QString &caminho, const QString &software, QObject *Sender);
    void AbreDocumentoOpenOffice(const QString &caminho, int slot, QObject *Sender);
    void ImprimeOpenOffice(double modelo, QObject *Sender);
    // The model can be filled: else its defect is shown.
    bool modeloOfficeLegivel();
    void VisualizaModeloOffice(double modelo, QObject *Sender);
    void ImprimeModeloOffice(double modelo, QObject *Sender);
    int TrabalhosNaFila();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void preparaModeloReport(double modelo);
    void avisa(const QString &texto, int icone);
    void semSoftware();
    std::unique_ptr<CopiasModeloOffice> m_copias;
    QString m_impressora;
};

extern TF_eDocImpressaoDocumentos *F_eDocImpressaoDocumentos;
