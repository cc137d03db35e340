#pragma once
// "Documentos em Contingência EPEC não Autorizados": the invoices issued in
// EPEC contingency that the tax authority has not authorised yet. The user
// ticks them and hands them to the console's resolve, after regenerating
// each invoice and its items when asked; counters of sent, authorised and
// failed documents and a log of its own follow the run.
#include "edoc/core/ContingenciaEPEC.h"
#include "framework/C_DetailGrid5.h"
#include "platform/core/TQuery.h"

class QLabel;
class QTextEdit;
class QToolButton;
class TDataSource;
class TF_eDoc;
class TcxGridDBTableView;

class TF_eDocContingenciaEPEC : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_eDocContingenciaEPEC(TF_eDoc *owner);

    bool vEnviandoSefaz = false;  // a transmission is running
    int qtdEnvio = 0;             // rows passed so far

    TQuery Q_Nota;
    TDataSource *DS_Nota;
    TcxGridDBTableView *cxGridNFeTB;
    QToolButton *b_Resolver, *b_localiza, *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao,
        *btnExportaRomaneioExcel;
    QLabel *lblTransmQTD, *lblAutorizadosQTD, *lblErrosQTD;
    QTextEdit *RichProgressoEPEC;

    void FormCreate() override;
    void FormShow() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    virtual void b_ResolverClick();
    virtual void b_localizaClick();
    virtual void b_SelecionarTodosClick();
    virtual void b_DesmarcarTodosClick();
    virtual void b_InverterSelecaoClick();
    virtual void btnExportaRomaneioExcelClick();
    virtual void Q_NotaAfterOpen();
    virtual void Q_NotaAfterScroll();

    // 1 ticks, 0 unticks, 2 turns every shown row's tick over.
    void marcarSelecao(int modo);
    // The ticked invoices (regenerated first when asked) to the console's resolve.
    void transmitirNotas(bool regerar);
    void habilitarTransmissao(bool habilitar);
    void exibirLogEPEC(const QString &texto, int cor);
    // The console's whole log, in its current colour and style.
    void copiarProgressoConsole();
    void regerarNFe(qlonglong idNota);

private:
    void exibirEnviados();
    void focarLog();

    TF_eDoc *m_console;
    TRegeracaoNFe m_regeracao;
};

extern TF_eDocContingenciaEPEC *F_eDocContingenciaEPEC;
