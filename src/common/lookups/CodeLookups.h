#pragma once
#include <QString>
#include <QtGlobal>

class QComboBox;
class QWidget;

namespace tarvelune {

// Look-ups by code: the user types a record's code and the window shows the
// record. Found: the showing field (a text field, a label or a list) gets the
// record's name as its text and its identifier as its tag, the label turns
// black and the focus goes to the showing field; true. Not found: the showing
// field is emptied with tag 0, the label turns red, the message goes to the
// status bar only (never a box) and the focus goes back to the code field;
// false. The status message is cleared first. A failed query shows the
// standard error box and gives false. A role list such as "1,2" limits the
// parties to those roles when it starts with a number above 0.

// A party by its CPF/CNPJ (the trimmed text; digits only as stored).
bool gfBuscarPessoaCPFCNPJ(const QString& cpfCnpj, QWidget* campoCodigo, QWidget* lista, const QString& classes);
// A client by its code (the trimmed code).
bool gfBuscarClienteCodigo(const QString& codigo, QWidget* campoCodigo, QWidget* lista, const QString& classes);
// A stock item by its reference: only composed items (those with components)
// when asked, otherwise only items shown in exits when asked.
bool gfBuscarProdutoCodigo(const QString& codigo, QWidget* campoCodigo, QWidget* rotulo, QWidget* campoExibicao,
                           bool somenteCompostos, bool somenteSaida);
// The same, shown in a list as its only entry, selected.
bool gfBuscarProdutoCodigoCombo(const QString& codigo, QWidget* campoCodigo, QWidget* rotulo, QComboBox* lista,
                                bool somenteCompostos, bool somenteSaida);
// A service by its code.
bool gfBuscarServicoCodigo(const QString& codigo, QWidget* campoCodigo, QWidget* rotulo, QWidget* campoExibicao);
// A nature of operation by the code typed in the code field (trimmed), of the
// direction (SensoID) and moving stock or not. The focus goes to the code
// field whether found or not.
bool gfBuscarNaturezaCodigo(QWidget* campoCodigo, QWidget* rotulo, QWidget* campoExibicao, qint64 senso,
                            bool influenciaEstoque);

} // namespace tarvelune
