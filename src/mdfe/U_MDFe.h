#pragma once
// The manifest list, the module's main window. Ex_F_MDFe creates it into
// F_MDFe. For now it holds only its caption and the close button; the list,
// its filters and its toolbar come with the manifest management.
#include <QWidget>

class QToolButton;

class TF_MDFe : public QWidget
{
    Q_OBJECT

public:
    explicit TF_MDFe(QWidget *parent = nullptr);
    ~TF_MDFe() override;

    QToolButton *B_Sair = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
};

// The window Ex_F_MDFe made last; null once that window is gone.
extern TF_MDFe *F_MDFe;
