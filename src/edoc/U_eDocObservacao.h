#pragma once
// "Observações": edits the free observation text of the documents ticked in
// the console (incoming and outgoing invoices, CT-e, manifests) and writes
// it to every selected document of the row's kind in one transaction.
#include "framework/C_DetailGrid5.h"

class QLabel;
class QPlainTextEdit;
class TF_eDoc;

class TF_eDocObservacao : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_eDocObservacao(TF_eDoc *owner);

    QLabel *lblObservacoes;
    // Shows the console's Q_Observacoes row; its text is what gets written.
    QPlainTextEdit *DBMemo1;

    void FormShow() override;
    void B_GravaClick() override;
    void gravaObservacoes();
    void gravarObservacaoSaida(TQuery &Q_Notas);
    void gravarObservacaoEntrada(TQuery &Q_Notas);
    void gravarObservacaoCTe(TQuery &Q_Notas);
    void gravarObservacaoMDFe(TQuery &Q_Notas);
    // Read-only when the first selected invoice is cancelled.
    void aplicaSomenteLeitura(TQuery &notas);

private:
    TF_eDoc *m_console;
    void gravar(TQuery &selecao, const QString &pergunta, const QString &sql, const QString &campoId);
};

extern TF_eDocObservacao *F_eDocObservacao;
