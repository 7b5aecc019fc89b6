/*
 * Turns the two answer enums into fixed text for messages, with one overload for each, returning
 * views of string literals that stay valid for the whole run.
 */
#include "services/saved_games.h"

namespace qv {

std::string_view StatusName(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
  }
  // Reached only by a value outside the named ones. Leaving out a default case lets compilers warn
  // when an enumerator is added without a name.
  return "?";
}

std::string_view StatusName(SelectUIStatus status) {
  switch (status) {
    case SelectUIStatus::SavedGameSelected: return "SavedGameSelected";
    case SelectUIStatus::UserClosedUI: return "UserClosedUI";
    case SelectUIStatus::TimeoutError: return "TimeoutError";
    case SelectUIStatus::InternalError: return "InternalError";
    case SelectUIStatus::AuthenticationError: return "AuthenticationError";
    case SelectUIStatus::BadInputError: return "BadInputError";
    case SelectUIStatus::UiBusy: return "UiBusy";
  }
  return "?";
}

}  // namespace qv
