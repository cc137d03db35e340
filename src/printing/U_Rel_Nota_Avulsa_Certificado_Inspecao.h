#pragma once
// "Parâmetros de Impressão do Certificado / Guia": the print parameters of
// the sanitary certificate or the transit guide of one outgoing note, the
// note's products, and the page of the plant's pre-printed form set up on
// the dot-matrix engine before the plant's own print routine (named in the
// configuration, found among the module's routines) writes the document.
// The routine receives the address of F_Rel_Nota_Avulsa_Certificado_Inspecao
// and writes through the public fields, RDprint1 and the closing blocks
// below.
#include "framework/C_Print_Form.h"
#include "platform/RDprint.h"
#include "platform/core/TQuery.h"
#include "printing/core/FechamentoCertificadoGuia.h"

struct GeometriaPagina;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimeEdit;
class TDataSet;
class TEdit;
class TMemo;
class TNumEdit;

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form
{
    Q_OBJECT

public:
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget *owner = nullptr);

    QGroupBox *rgTipoDocumento;
    QRadioButton *rbGuiaTransito, *rbCertificadoSanitario;  // items "0" and "1"
    TEdit *edSerie, *edGrau1, *edGrau2;
    TNumEdit *edVias;
    QTimeEdit *AdrockDateTimeEdit3;  // seal time
    TEdit *edNumeroLacre, *edtEstabelecimentoOrigem, *edMeioTransporte, *edPlaca;
    TMemo *Memo1;
    TEdit *EdtSif;
    QLabel *LblSIF;

    // The outgoing note printed: the current row of this data set
    // (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, and the issuing
    // company's CIDADE and NOME_EMPRESA); the console hands its selection.
    TDataSet *NotaOrigem = nullptr;

    TQuery Q_Parametro_Impressao, Q_Verifica_Imprime_Dados, Q_Relatorio, Q_RelatorioMervix;
    TRDprint RDprint1;

    // Filled by the plant routines.
    double Total_Quantidade = 0, Total_Peso = 0, Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
    QString Consignatario_Ini, Consignatario_Fim, Destino_Ini, Destino_Fim;
    bool ImprimeDiversos = false, ChecouDiversos = false;
    int layout_comestivel = 0;

    // The selected document: -1 none, 0 "Guia Trânsito", 1 "Certificado Sanitário".
    int TipoDocumento() const;

    void FormShow() override;
    // Both buttons: the preview button previews, any other sender prints.
    void B_VisualizaClick() override;
    void B_ImprimeClick() override;
    void B_VisualizaClick(QObject *Sender);

    // Closing blocks of the plant forms, written into the open RDprint1.
    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioKepLunde();
    void ImprimeTotaisGuiaTransitoMervix();
    void ImprimeTotaisGuiaTransitoMervixCassilandia();
    void ImprimeTotaisGuiaTransitoKepLunde();
    void ImprimeTotaisGuiaTransitoCalventra();
    // The several-consignees decision from Q_Relatorio's current row: the
    // first call of the window decides ImprimeDiversos.
    void VerificaDiversos();
    QString RemoveChar(const QString &Line) const;
    // The edible flag of the note's products; no product: error message
    // and a silent abort.
    int VerificaProdutoComestivelNaoComestivel();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QVariant valorNota(const QString &campo) const;
    // The note's products; the guide routine of the S.I.F. product codes reads its own statement.
    void abreRelatorio(const QString &guia);
    void aplicaGeometria(const GeometriaPagina &g);
    // Opens RDprint1, runs the plant's routine and closes the job (dropped
    // when the routine fails).
    void imprimeDocumento(void (TF_Rel_Nota_Avulsa_Certificado_Inspecao::*rotina)());
    void imprimirGuiaTransito();
    void imprimirCertificadoSanitario();
    void executaRotina(const QString &coluna, const QString &mensagem);
    DadosFechamento dadosFechamento() const;
    void imprimeTotais(LayoutFechamento layout);

    QButtonGroup *m_tipoDocumento;
    QLabel *m_rotulos[9];  // the captions of the edits
    int LinIni = 0, Lin = 0, Col = 0;
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao *F_Rel_Nota_Avulsa_Certificado_Inspecao;
