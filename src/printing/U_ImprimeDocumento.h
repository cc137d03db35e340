#pragma once
// "Impressão de Documentos": picks a document model of the user's groups,
// builds the parameter panel from the model's parameter rows, creates the
// model's queries at run time (children of the window named "RBqry_",
// "RBds_", "RBpp_" + the query's NOME), binds the panel's values and
// previews or prints it: a report template through the report layer, an
// office model (ODT, DOCX; .doc and .rtf through LibreOffice) filled in the
// process, one copy per record of its top-level query.
//
// One window at a time: whoever creates it stores it in F_ImprimeDocumento.
#include "framework/C_Print_Form5.h"
#include "platform/core/TField.h"

#include <QHash>
#include <QStringList>
#include <memory>

class QGroupBox;
class QLabel;
class QToolButton;
class TEdit;
class TQuery;
class TDataSource;
class TReport;
class CopiasModeloOffice;

// A run-time query of a model ("RBqry_" + NOME), a child of the window.
class TComponenteQuery : public QObject
{
    Q_OBJECT
public:
    explicit TComponenteQuery(QObject *owner);
    ~TComponenteQuery() override;
    TQuery &Query() { return *m_query; }

private:
    std::unique_ptr<TQuery> m_query;
};

// A report data pipeline ("RBpp_" + NOME, "_Reports"): the name the
// template's elements use for a data source.
class TComponentePipeline : public QObject
{
    Q_OBJECT
public:
    explicit TComponentePipeline(QObject *owner) : QObject(owner) {}
    QString UserName;
    TDataSource *DataSource = nullptr;
    bool Visible = true;
    bool OpenDataSource = true;
};

// Hands the report every run-time pipeline the window owns (opening their
// data sets where they ask for it), except `exceto`, which the caller binds
// itself.
void LigaPipelines(QObject &dono, TReport &relatorio, const TComponentePipeline *exceto);

// The run-time components of a document window, named by prefix and the
// model query's NOME: the query (prefixoQuery, which differs between the
// windows), its data source "RBds_", its report pipeline "RBpp_" (report
// models only) and the master link "rbMasterDs_".
// Creates the data source over `consulta` and, for report models (tipo "R"),
// its pipeline; returns the data source.
TDataSource *CriaFontePipeline(QObject &dono, TQuery &consulta, const QString &nome, const QString &tipo);
// Deletes the components of one model query.
void RemoveComponentesQuery(QObject &dono, const QString &prefixoQuery, const QString &nome, const QString &master);
// Deletes every run-time component the window owns.
void LiberaComponentesExecucao(QObject &dono, const QString &prefixoQuery);

class TF_ImprimeDocumento : public TF_Print_Form5
{
    Q_OBJECT

public:
    explicit TF_ImprimeDocumento(QWidget *owner = nullptr);
    ~TF_ImprimeDocumento() override;

    TEdit *edtDocumento;
    QToolButton *btnDocumento;
    QLabel *lblDocumento;
    QGroupBox *gbParametros;
    std::unique_ptr<TQuery> qryParametros;
    std::unique_ptr<TQuery> Q_Reports;
    TDataSource *ppDS_Reports;
    TComponentePipeline *pp_Reports;

    QString NovoDocumento;
    QString AntigoDocumento;
    QString DiretorioTemp;
    std::unique_ptr<TReport> CurrentReport;
    // Office state: the LibreOffice program while an office run is active
    // (OpenOffice, OpenDesktop), and one filled copy per slot.
    QString OpenOffice;
    bool OpenDesktop = false;
    QStringList DocOpenOffice;

    void FormCreate() override;
    void FormClose(TCloseAction &action) override;
    void btnDocumentoClick();
    void edtDocumentoExit(QObject *sender);
    // True when the key was handled.
    bool edtDocumentoKeyDown(int key);
    void edtDocumentoChange();
    void edtDocumentoEnter();
    void gbParametrosEnter();
    void B_VisualizaClick() override;
    void B_ImprimeClick() override;
    // The run of both buttons and of the headless calls: preview or print,
    // with the button handed to the office path.
    void Executa(bool imprime, QObject *sender);

    void VisualizaDocumentoSemTela(double ID, const TParams &Params, QObject *Sender);
    void ImprimeDocumentoSemTela(double ID, const TParams &Params, QObject *Sender);

    void MontaParametros(double modelo);
    void LimpaParametros();
    void RemoveFonteDados(double modelo);
    void CriaFonteDados(const QString &tipo, double modelo);
    void AtribuiParametros(double modelo);
    void CriaReportModelo();
    void VisualizaModeloReport(double modelo);
    void ImprimeModeloReport(double modelo);

    QString ComandoPesquisaParametro(double modelo, const QString &parametro);
    void PesquisaParametro(QToolButton *sender);
    void PesquisaParametroLista(QToolButton *sender);
    void AtualizaDescricaoParametro(QWidget *sender);
    bool TeclaParametro(QWidget *sender, int key);

    // The office path.
    QString DetectaSoftware();
    // The model can be filled: else its defect is shown.
    bool modeloOfficeLegivel();
    void VisualizaModeloOffice(double modelo, QObject *Sender);
    void ImprimeModeloOffice(double modelo, QObject *Sender);
    void FechaOffice();
    void IniciaOpenOffice();
    void PreparaModeloOpenOffice(double modelo, QObject *Sender);
    void PreencheDocumentos(const QString &caminho, const QString &software, QObject *Sender);
    void AbreDocumentoOpenOffice(const QString &caminho, int slot, QObject *Sender);
    void ImprimeOpenOffice(double modelo, QObject *Sender);
    int TrabalhosNaFila();

    // The panel control of a parameter (names without regard to case).
    QWidget *ControleParametro(const QString &nome) const;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void copiaParametros(double ID, const TParams &Params);
    double numeroModelo() const;
    void preparaModeloReport(double modelo);
    // The bind values of a lookup statement: each :name that is exactly a
    // panel control's name takes the control's value.
    QVariantMap bindsDoPainel(const QString &sql) const;
    void publicaListas();
    void avisa(const QString &texto, int icone);
    QString m_impressora;  // the printer the print dialog chose
    int m_numeroCopias = 1;
    std::unique_ptr<CopiasModeloOffice> m_copias;
};

// The queue wait of an office print: how long a printer's queue may take
// to drain before the next copy is sent (setting "TempoFilaImpressao",
// seconds, default 120).
int TempoMaximoFilaImpressao();

extern TF_ImprimeDocumento *F_ImprimeDocumento;
