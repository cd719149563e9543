#pragma once
// A refusal or failure of a template operation, with the message the user is shown.

#include <QString>
#include <stdexcept>

namespace template_model {

class TemplateError : public std::runtime_error {
public:
  explicit TemplateError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

private:
  QString message_;
};

}  // namespace template_model
