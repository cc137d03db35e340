#pragma once
// "Informe Chave NFSe": the key the municipality gave a sent service note,
// typed by the user and written straight into the e-document manager's own
// database (its "TspdNFSe" records), on a connection of its own, the alias
// "EdocNFSe". Its driver, data source and credentials are deployment
// settings: EdocNFSeDriver (default QODBC), EdocNFSeBanco (the ODBC data
// source, default EdocNFSe; for QPSQL a postgresql URI), EdocNFSeOpcoes,
// EdocNFSeUsuario and EdocNFSeSenha.
#include "framework/C_Filter.h"
#include "platform/core/TDatabase.h"

#include <QDate>
#include <functional>

class QLabel;
class QLineEdit;

class TF_eDocSetaChaveNFSe : public TFilter
{
    Q_OBJECT

public:
    explicit TF_eDocSetaChaveNFSe(QWidget *owner = nullptr);

    QLineEdit *edNFSe;  // the RPS number, read-only
    QLineEdit *edChave;
    QLabel *lblObservacao;
    TDatabase Database1{QStringLiteral("EdocNFSe")};

    void B_OKClick() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void configurarBanco();
    QLabel *m_rotuloNFSe, *m_rotuloChave;
};

extern TF_eDocSetaChaveNFSe *F_eDocSetaChaveNFSe;

// The workstation's date the key is stamped with; replaceable for tests
// (an empty function restores the clock).
void DefineRelogioChaveNFSe(std::function<QDate()> relogio);
