import 'package:freezed_annotation/freezed_annotation.dart';

part 'demo.freezed.dart';
part 'demo.g.dart';

@freezed
abstract class Demo with _$Demo {
  const factory Demo({
    @JsonKey(name: 'user-name') String? userName,
    @JsonKey(name: 'class') int? classValue,
    @JsonKey(name: '2nd') bool? the2nd,
    @JsonKey(name: 'copyWith') String? copyWithValue,
    @JsonKey(name: 'other') String? otherValue,
    @JsonKey(name: 'identical') bool? identicalValue,
    @JsonKey(name: 'hashCode') int? hashCodeValue,
    @JsonKey(name: '') String? empty,
    @JsonKey(name: 'it\'s') String? itS,
    @JsonKey(name: '\$price') double? price,
    @JsonKey(name: 'json') DemoJson? jsonValue,
  }) = _Demo;

  factory Demo.fromJson(Map<String, dynamic> json) => _$DemoFromJson(json);
}

@freezed
abstract class DemoJson with _$DemoJson {
  const factory DemoJson({@JsonKey(name: 'json') int? jsonValue}) = _DemoJson;

  factory DemoJson.fromJson(Map<String, dynamic> json) =>
      _$DemoJsonFromJson(json);
}
