/*
 * Gives pages a plain construction and a default destructor.
 */
#include "ZCGuiPropertyPage.h"

ZCGuiPropertyPage::ZCGuiPropertyPage(QWidget* parent) : QWidget(parent) {}

ZCGuiPropertyPage::~ZCGuiPropertyPage() = default;
