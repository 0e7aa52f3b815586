#pragma once

#include <string>

namespace mivu::gui::dialogs {

// One host progress dialog, created with the object and destroyed with it.
// When the host gives no dialog every operation does nothing and IsCanceled
// answers false. Belongs to the thread that created it.
class CProgress {
 public:
  CProgress();
  ~CProgress();

  CProgress(const CProgress&) = delete;
  CProgress& operator=(const CProgress&) = delete;

  void Open();
  void SetHeading(const std::string& heading);
  void SetLine(unsigned int line, const std::string& text);
  void SetCanCancel(bool canCancel);
  bool IsCanceled() const;
  void SetPercentage(int percentage);
  void ShowProgressBar(bool show);

 private:
  void* m_dialog;
};

}  // namespace mivu::gui::dialogs
