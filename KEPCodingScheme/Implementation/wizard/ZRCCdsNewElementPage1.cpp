/*
 * Builds the wizard's opening page from fixed texts and a check box bound to a flag in the sheet.
 * The page keeps no state of its own: the box is loaded from the sheet once, when the page is
 * initialised, and each toggle is written straight back. Showing the page only sets the sheet's
 * buttons.
 */
#include "ZRCCdsNewElementPage1.h"

#include "ZRCCdsNewElementWizardSheet.h"
#include "ZRCCdsWizardPageLook.h"
#include "document/ZRCCdsTextIds.h"
#include "services/Txts.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

using Look = ZRCCdsWizardPageLook;

ZRCCdsNewElementPage1::ZRCCdsNewElementPage1()
{
    setObjectName(QStringLiteral("ZRCCdsNewElementPage1"));
}

void ZRCCdsNewElementPage1::OnInitPage()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Look::Title(this, 11835, TextWelcomeTitle));
    layout->addWidget(Look::Subtitle(this, 11836, TextWelcomeSubtitle));
    layout->addSpacing(8);
    // Control ids and text ids advance together, so the four step texts must stay consecutive: i =
    // 3 pairs control 11850 with TextWelcomeFirstStep + 3. The notes below follow the same rule.
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(Look::Body(this, 11847 + i, TextWelcomeFirstStep + static_cast<unsigned>(i)));
    }
    layout->addSpacing(8);
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(Look::Subtitle(this, 11867 + i, TextWelcomeFirstNote + static_cast<unsigned>(i)));
    }
    layout->addStretch(1);
    m_dontShowAgain = new QCheckBox(Txts::GetString(TextDontShowWizardAgain), this);
    m_dontShowAgain->setObjectName(Look::Name(11887));
    auto* sheet = static_cast<ZRCCdsNewElementWizardSheet*>(GetSheet());
    // Set before the signal is connected, so loading the stored flag does not write it back to the
    // sheet.
    m_dontShowAgain->setChecked(sheet->DontShowAgain());
    connect(m_dontShowAgain, &QCheckBox::toggled, this,
            [sheet](bool checked) { sheet->SetDontShowAgain(checked); });
    layout->addWidget(m_dontShowAgain);
}

bool ZRCCdsNewElementPage1::OnSetActive()
{
    GetSheet()->SetWizardButtons(ZCGuiPropertySheet::WizNext);
    return true;
}
