#pragma once
#include "common/domain/CodigosDominio.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstddef>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace tarvelune {

// The field checks that windows run before they save. Each takes the field,
// the label that names it (a label, a frame or an option) and the user's
// experience level, clears the status-bar message, and answers true when the
// value passes (the label turns black) or false after the failure course:
// a beep where the check calls for one, the label red, the message in the
// status bar and, for a beginner (level 1), in an information box titled with
// the user name, and the focus in the field.

// The trimmed text is not empty.
bool gfCampoInformado(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);
// Empty, or a number in the Brazilian notation ("-1.234,56").
bool gfCampoNumerico(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);
// Empty, or a number not below zero (an amount, a price, a rate). Text that
// is not a number is left to gfCampoNumerico and passes.
bool gfValorNaoNegativo(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);
// Empty, or a percentage from 0 to 100 (a discount, a commission, a
// municipal tax). Text that is not a number passes, as above.
bool gfPercentualValido(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);
// Empty, or a number from 0 to the largest quantity, price or rate the
// program stores with `casas` decimals ("999.999.999,99", LimitesValor.h);
// `dinheiro` for an amount ("999.999.999.999,99"). A number too long to
// read is refused too. Text that is not a number passes, as above.
bool gfValorNoLimite(QWidget* campo, QWidget* rotulo, int casas, NivelExperiencia nivel, bool dinheiro = false);
// A real calendar date (day/month/year), not the empty mask. No beep. On
// passing the focus moves to the next field.
bool gfDataInformada(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);
// The empty mask or a real date. A valid date also moves the focus on.
bool gfDataValida(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);
// A time of day (00:00 to 23:59), not "__:__". No beep; the focus moves on.
bool gfHoraInformada(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);
// The date is not before the working date `jornada`. No beep. A field
// without a readable date is not this check's concern and passes.
bool gfDataMinimaJornada(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel, const QDate& jornada);
// Either field empty, or the first date not after the last. On failure the
// first label turns red and the focus goes to the first field. Fields that do
// not hold a readable date are left to the date checks and pass.
bool gfPeriodoValido(QWidget* campoInicial, QWidget* campoFinal, QWidget* rotuloInicial, QWidget* rotuloFinal,
                     NivelExperiencia nivel);
// The first number not greater than the last. Fields that do not hold a
// number are left to the numeric checks and pass.
bool gfFaixaValida(QWidget* campoInicial, QWidget* campoFinal, QWidget* rotuloInicial, QWidget* rotuloFinal,
                   NivelExperiencia nivel);
// The trimmed text has at most `maximo` characters.
bool gfTamanhoMaximo(QWidget* campo, QWidget* rotulo, int maximo, NivelExperiencia nivel);
// The text is a CPF or CNPJ with right check digits (gfDigitoCPFCNPJ).
bool gfConsistirCPFCNPJ(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel);

// A field a save requires: the control, the label that names it, and whether
// it is a choice (a list entry or a picked record) rather than a text.
struct CampoObrigatorio {
    QWidget* campo = nullptr;
    QWidget* rotulo = nullptr;
    bool escolha = false;
};
// Marks at once the label of every enabled required field left blank (no
// text, or nothing chosen), so the user sees all of them before the first
// check names the first one. The number of fields marked.
int marcarObrigatoriosEmBranco(const QList<CampoObrigatorio>& campos);

// The registration window a choice check offers a beginner to open when
// nothing was chosen: the window's button that opens it, or the window's name
// in the window registry ("frmmarca"). Empty: no offer.
class CadastroOferecido {
public:
    CadastroOferecido() = default;
    CadastroOferecido(std::nullptr_t) {}
    CadastroOferecido(QAbstractButton* botao) : m_botao(botao) {}
    CadastroOferecido(const QString& janela) : m_janela(janela) {}
    CadastroOferecido(const char* janela) : m_janela(QString::fromUtf8(janela)) {}

    bool vazio() const { return !m_botao && m_janela.isEmpty(); }
    // Presses the button, or opens the window through the registry.
    void abrir() const;

private:
    QAbstractButton* m_botao = nullptr;
    QString m_janela;
};

// The field's tag (the chosen record's identifier) is not 0. A beginner is
// asked whether to open the registration window now; Yes opens it and the
// check fails without moving the focus.
bool gfCampoEscolhido(QWidget* campo, QWidget* rotulo, NivelExperiencia nivel, const CadastroOferecido& cadastro = {});
// An entry of the list is selected (for an editable list, its text is that
// entry's). The same offer as gfCampoEscolhido.
bool gfComboEscolhido(QComboBox* lista, QWidget* rotulo, NivelExperiencia nivel, const CadastroOferecido& cadastro = {});

} // namespace tarvelune
