#pragma once
// The error window: every exception that reaches the event guard inside the
// module's windows is shown here once DBSync installed Translate.
#include <QDialog>
#include <exception>

class TF_Erro : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Erro(QWidget *parent = nullptr);
    // The application's exception handler.
    void Translate(const std::exception &e);
};

extern TF_Erro *F_Erro;
