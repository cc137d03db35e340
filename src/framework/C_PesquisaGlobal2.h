#pragma once
// The global lookup dialog; created once at load and kept
// until LibExit. Its search panel and result grid come with the lookup
// dialogs themselves; for now it is an empty window.
#include <QDialog>

class TF_PesquisaGlobal2 : public QDialog
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
