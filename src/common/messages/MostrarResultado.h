#pragma once
#include "common/outcome/Resultado.h"

#include <QString>

#include <functional>

class QWidget;

namespace tarvelune {

// The control a failed check names, with the label that names it.
struct CampoNaTela {
    QWidget* campo = nullptr;
    QWidget* rotulo = nullptr;
};
// Finds a window's field by the name a rule gives in Resultado::campo (a column).
using LocalizarCampo = std::function<CampoNaTela(const QString& campo)>;

// The one way a window shows what a rule returned, by the messages conventions:
// - Ok: `sucesso` in the status bar (nothing when empty); the field's label black;
// - SemPermissao: the refusal in a box with the error icon, the company as title;
// - Duplicado, Recusado naming a field: the field's label red, the message in
//   the status bar and, for a beginner, in a box; the focus in the field (a
//   refused check beeps);
// - Recusado of the whole operation (no field): the message in the status bar
//   and in a box with the information icon, the user as title;
// - Falhou: a beep and the message in a box with the error icon; the title is
//   the user for an unexpected error (falhaInesperada), else the company (a
//   failed write).
// True for Ok.
bool mostrarResultado(const Resultado& resultado, const LocalizarCampo& localizar = {},
                      const QString& sucesso = QString());

// The same for a window that knows which field it checked: a refusal or a
// duplicate is marked on `campo`/`rotulo` when given (whatever field the rule
// named), else told as a refusal of the whole operation.
bool mostrarResultado(const Resultado& resultado, QWidget* campo, QWidget* rotulo = nullptr,
                      const QString& sucesso = QString());

// A save or a deletion: as above, with "Gravação efetuada com êxito." /
// "Exclusão efetuada com êxito." in the status bar when done, and a failed
// write also told in the status bar ("Erro na gravação do registro." when the
// rule gave no text).
bool mostrarGravacao(const Resultado& resultado, QWidget* campo = nullptr, QWidget* rotulo = nullptr,
                     bool exclusao = false);

// A rule's unexpected failure (a read that failed), with the text of the
// unexpected-error box naming the procedure and the module.
Resultado falhaInesperada(const QString& descricao, const QString& procedimento, const QString& modulo);

} // namespace tarvelune
