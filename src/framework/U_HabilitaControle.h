#pragma once
// Switching an edit control between typable and display-only, the way the
// suite's windows show a field that may not be changed.
class QWidget;

// Controls of exactly the classes TEdit, TDBEdit, TMemo, TDBMemo,
// TcxDateEdit, TcxDBDateEdit, TDBLookupComboBox, TDBDateEdit,
// TcxDBCalcEdit, TDBComboBox and TcxDBMemo; any other control is left alone.
// Enabling: enabled, editable, tab stop, white. Disabling: read-only, no tab
// stop, menu colour, the enabled state unchanged. A TcxDBMemo changes only
// its read-only state and colour.
void HabilitaControle(QWidget *control, bool enable);
void HabilitaCampo(QWidget *control, bool enable);
