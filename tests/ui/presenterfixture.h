#pragma once
// The presenter's tests: the sample data in a memory file system, and a front end that
// records what the presenter asks of it.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "memoryfileio.h"
#include "samplegen.h"
#include "ui/frontend.h"

namespace corvane::ui::testing {

inline const std::string kFolder = "/game";
inline const std::string kDataFile = "/game/ATTACK.OUT";

inline void PutSample(MemoryFileIo& io) {
    io.Put(kDataFile, sample::MakeSampleFile());
    io.Put("/game/lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
    io.Put("/game/lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
    io.Put("/game/lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
}

class RecordingFrontEnd final : public FrontEnd {
public:
    std::vector<Panels> shown;
    std::vector<Question> asked;
    std::deque<int> answers;  // given in turn; none left: the default answer
    std::vector<ErrorReport> errors;
    std::vector<std::string> watched;
    std::vector<std::function<void()>> later;

    void ShowPanels(Panels panels) override { shown.push_back(panels); }
    std::function<void()> whileAsked;  // runs while a question is open, as its event loop may

    int AskQuestion(const Question& question) override {
        asked.push_back(question);
        if (whileAsked) {
            std::exchange(whileAsked, {})();
        }
        if (answers.empty()) {
            return question.defaultAnswer;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowError(const ErrorReport& error) override { errors.push_back(error); }
    std::optional<std::string> folder;  // what the folder dialog gives; none: cancelled
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return folder;
    }
    void WatchFile(const std::string& path) override { watched.push_back(path); }
    void RunLater(std::function<void()> work) override { later.push_back(std::move(work)); }
    std::string ShownPath(const std::string& path) const override { return path; }
    std::string ShownFileName(const std::string& path) const override {
        return path.substr(path.rfind('/') + 1);
    }
};

}  // namespace corvane::ui::testing
